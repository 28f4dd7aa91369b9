#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kapstat::web {

// What every page shares: the frame around its body, text made safe for HTML, links to places.
class WebPage
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::web::WebPage)

public:
    // Text as HTML shows it, in an element or a quoted attribute: a name is never markup.
    static QString escaped(const QString& text);
    // The page in the interface language, with our style sheet and the scripts of our assets.
    static QByteArray frame(const QString& title, const QString& body,
                            const QStringList& scripts = {});
    // "/place/NAME" with the name's every special character percent-encoded.
    static QString placePath(const QString& place);
    // How long ago a time so many seconds back was: "5 min temu", "3 h temu", "12 d temu".
    static QString ago(qint64 seconds);
};

} // namespace kapstat::web
