/*
 * Reads and writes ChartSettings in the settings store under fixed key names, and converts colours
 * and the x-axis title between their stored and shown forms. When the title's font-colour key is
 * absent, load writes the defaults and returns them. Otherwise Reader fills each field from its
 * key, keeping the field's current value when the key is missing and clamping integers to their
 * ranges. save writes every key that load reads.
 */
#include "browse/chartsettings.h"

#include "common/settingsstore.h"

#include <QCoreApplication>
#include <algorithm>

namespace kapstat::browse {

namespace {

class Reader
{
public:
    // Every read keeps the value passed in when the store has none. Only number records a missing
    // value in m_ok, and colours and font sizes go through number.
    explicit Reader(common::SettingsStore& store) : m_store(store) {}

    void text(const QString& name, QString& value) { value = m_store.string(name).value_or(value); }
    void flag(const QString& name, bool& value) { value = m_store.boolean(name).value_or(value); }
    void number(const QString& name, int& value, int low, int high)
    {
        const auto stored = m_store.integer(name);
        m_ok = m_ok && stored.has_value();
        // The clamp also applies to stored values: a stored font size of 500 reads as 200.
        value = std::clamp(stored.value_or(value), low, high);
    }
    void colour(const QString& name, QColor& value)
    {
        // The current colour goes through the stored integer form, so a missing key leaves it
        // unchanged.
        int stored = ChartSettings::windowsColour(value);
        number(name, stored, 0, 0xFFFFFF);
        value = ChartSettings::fromWindowsColour(stored);
    }
    void font(const QString& prefix, ChartFont& value)
    {
        colour(prefix + QStringLiteral("FontColor"), value.colour);
        QString family = value.font.family();
        text(prefix + QStringLiteral("FontNazwa"), family);
        int size = value.font.pointSize();
        number(prefix + QStringLiteral("FontSize"), size, 1, 200);
        // Only the family and point size survive; any bold or italic the font had is dropped here.
        value.font = QFont(family, size);
    }
    bool ok() const { return m_ok; }

private:
    common::SettingsStore& m_store;
    bool m_ok = true;
};

void saveFont(common::SettingsStore& store, const QString& prefix, const ChartFont& font)
{
    store.setInteger(prefix + QStringLiteral("FontColor"),
                     ChartSettings::windowsColour(font.colour));
    store.setString(prefix + QStringLiteral("FontNazwa"), font.font.family());
    store.setInteger(prefix + QStringLiteral("FontSize"), font.font.pointSize());
}

const QString MarginNames[] = {QStringLiteral("PrintMargLeft"), QStringLiteral("PrintMargRight"),
                               QStringLiteral("PrintMargTop"), QStringLiteral("PrintMargBottom")};

// Must match the context string in QT_TRANSLATE_NOOP below, or translate finds no translation for
// the default title.
constexpr char TranslationContext[] = "kapstat::browse::ChartSettings";

} // namespace

const char* const ChartSettings::DefaultXTitle =
    QT_TRANSLATE_NOOP("kapstat::browse::ChartSettings", "Data i czas rejestracji pomiaru");

QString ChartSettings::shownXTitle(const QString& stored)
{
    // Compares with the untranslated source text, which is the form the settings keep.
    return stored == QLatin1String(DefaultXTitle)
               ? QCoreApplication::translate(TranslationContext, DefaultXTitle)
               : stored;
}

QString ChartSettings::storedXTitle(const QString& shown)
{
    // A title the user left as the translated default goes back to the source text, so a later
    // change of interface language still shows it translated.
    return shown == QCoreApplication::translate(TranslationContext, DefaultXTitle)
               ? QString::fromUtf8(DefaultXTitle)
               : shown;
}

int ChartSettings::windowsColour(const QColor& colour)
{
    // Red is the low byte and blue the third: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    // Alpha is dropped.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QColor ChartSettings::fromWindowsColour(int value)
{
    // The inverse of windowsColour; bits above the third byte are ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

ChartSettings ChartSettings::load(common::SettingsStore& store)
{
    ChartSettings settings;
    // This key marks that settings were saved before. Without it, the defaults are stored so the
    // next load finds them.
    if (!store.contains(QStringLiteral("TytulFontColor"))) {
        settings.save(store);
        return settings;
    }
    Reader read(store);
    read.text(QStringLiteral("Tytul"), settings.title);
    read.font(QStringLiteral("Tytul"), settings.titleFont);
    read.text(QStringLiteral("OsXTytul"), settings.xTitle);
    read.font(QStringLiteral("OsX"), settings.xTitleFont);
    read.flag(QStringLiteral("OsXWidoczna"), settings.xVisible);
    read.font(QStringLiteral("OsXL"), settings.xLabelFont);
    read.number(QStringLiteral("OsXLKat"), settings.xLabelAngle, 0, 90);
    read.text(QStringLiteral("OsYTytul"), settings.yTitle);
    read.font(QStringLiteral("OsY"), settings.yTitleFont);
    read.flag(QStringLiteral("OsYWidoczna"), settings.yVisible);
    read.font(QStringLiteral("OsYL"), settings.yLabelFont);
    read.colour(QStringLiteral("TloColor"), settings.background);
    read.colour(QStringLiteral("MarginesyColor"), settings.margin);
    read.font(QStringLiteral("Legenda"), settings.legendFont);
    read.flag(QStringLiteral("LegendaWidoczna"), settings.legendVisible);
    read.colour(QStringLiteral("LegendaColor"), settings.legendColour);
    for (int i = 0; i < 4; ++i) {
        read.colour(QStringLiteral("Przebieg%1Color").arg(i), settings.seriesColours[i]);
        if (store.contains(QStringLiteral("Przebieg0Kroj")))
            read.number(QStringLiteral("Przebieg%1Kroj").arg(i), settings.lineStyles[i], 0, 4);
        else
            store.setInteger(QStringLiteral("Przebieg%1Kroj").arg(i), 0);
        read.number(MarginNames[i], settings.printMargins[i], 0, 100);
    }
    read.number(QStringLiteral("IloscPktnaStr"), settings.pointsPerPage, 10, 400000);
    // Any missing integer key, including a colour or a font size, resets points per page to 1000
    // even when its own key was read. The other fields keep what was read or their defaults.
    if (!read.ok())
        settings.pointsPerPage = 1000;
    return settings;
}

void ChartSettings::save(common::SettingsStore& store) const
{
    // Key names and fields match load, so a saved set reads back field for field.
    store.setString(QStringLiteral("Tytul"), title);
    saveFont(store, QStringLiteral("Tytul"), titleFont);
    store.setString(QStringLiteral("OsXTytul"), xTitle);
    saveFont(store, QStringLiteral("OsX"), xTitleFont);
    store.setBoolean(QStringLiteral("OsXWidoczna"), xVisible);
    saveFont(store, QStringLiteral("OsXL"), xLabelFont);
    store.setInteger(QStringLiteral("OsXLKat"), xLabelAngle);
    store.setString(QStringLiteral("OsYTytul"), yTitle);
    saveFont(store, QStringLiteral("OsY"), yTitleFont);
    store.setBoolean(QStringLiteral("OsYWidoczna"), yVisible);
    saveFont(store, QStringLiteral("OsYL"), yLabelFont);
    store.setInteger(QStringLiteral("TloColor"), windowsColour(background));
    store.setInteger(QStringLiteral("MarginesyColor"), windowsColour(margin));
    saveFont(store, QStringLiteral("Legenda"), legendFont);
    store.setBoolean(QStringLiteral("LegendaWidoczna"), legendVisible);
    store.setInteger(QStringLiteral("LegendaColor"), windowsColour(legendColour));
    for (int i = 0; i < 4; ++i) {
        store.setInteger(QStringLiteral("Przebieg%1Color").arg(i), windowsColour(seriesColours[i]));
        store.setInteger(QStringLiteral("Przebieg%1Kroj").arg(i), lineStyles[i]);
        store.setInteger(MarginNames[i], printMargins[i]);
    }
    store.setInteger(QStringLiteral("IloscPktnaStr"), pointsPerPage);
}

} // namespace kapstat::browse
