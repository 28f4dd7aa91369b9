#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QWidget;

namespace kapstat::app {

class TranslationPairs;

// Gives every open window the texts of the language just chosen, without reopening it: each
// widget that receives QEvent::LanguageChange has its captions, items, menus, tooltips and chart
// titles exchanged for the other language's. A window whose texts are built from values
// (a sentence with numbers) rebuilds them in its own changeEvent, which runs after this.
class Retranslation : public QObject
{
public:
    // Watches every widget of the application.
    explicit Retranslation(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate(QWidget* widget);
    void retranslateItems(QWidget* widget);
    void retranslateAction(QAction* action);
    QString shown(const QString& text) const;

    const TranslationPairs* m_pairs = nullptr;
    // The translation contexts of the widget being retranslated, nearest class first.
    QStringList m_contexts;
};

} // namespace kapstat::app
