/*
 * Builds the chart options dialog and moves ChartSettings between it and its controls. edit calls
 * load, which copies the settings into m_working and fills the controls, then runs the dialog. On
 * OK, collected starts from m_working and overwrites it with what the text boxes, check boxes,
 * combo boxes and spin boxes hold. The font and colour buttons write straight into fields of
 * m_working, through references taken when the constructor builds them, so their choices reach the
 * result only through that copy.
 */
#include "browse/chartoptionswindow.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace kapstat::browse {

namespace {

// Shows the colour as the button's background through a style sheet, using the colour's #rrggbb
// name.
void paintSwatch(QPushButton* button, const QColor& colour)
{
    button->setStyleSheet(QStringLiteral("background: %1").arg(colour.name()));
}

} // namespace

ChartOptionsWindow::ChartOptionsWindow(QWidget* parent)
    : QDialog(parent), m_title(new QLineEdit(this)), m_xTitle(new QLineEdit(this)),
      m_yTitle(new QLineEdit(this)), m_xVisible(new QCheckBox(tr("oznaczenia:"), this)),
      m_yVisible(new QCheckBox(tr("oznaczenia:"), this)),
      m_vertical(new QCheckBox(tr("oznaczenia pionowo"), this)),
      m_legendVisible(new QCheckBox(this)), m_points(new QSpinBox(this))
{
    setWindowTitle(tr("Opcje wykresu"));
    // The default chooser runs the standard font dialog, and setFontChooser can replace it so the
    // font buttons can be driven without a modal dialog. ok stays false when the user cancels,
    // which yields nullopt.
    m_chooseFont = [](QWidget* parent, const QFont& font) -> std::optional<QFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, parent);
        return ok ? std::optional<QFont>(chosen) : std::nullopt;
    };
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(tr("Tytuł wykresu:"), this), row, 0);
    grid->addWidget(m_title, row, 1);
    // fontButton and colourButton each bind a button to one field of m_working by reference. The
    // references stay valid because m_working is a member that load overwrites in place. Font
    // buttons go into m_fontButtons in creation order: index 0 is the title's, then x title, x
    // labels, y title, y labels and legend.
    grid->addWidget(fontButton(m_working.titleFont), row++, 2);
    grid->addWidget(new QLabel(tr("Oś X:"), this), row, 0);
    grid->addWidget(m_xTitle, row, 1);
    grid->addWidget(fontButton(m_working.xTitleFont), row++, 2);
    grid->addWidget(m_xVisible, row, 1);
    grid->addWidget(fontButton(m_working.xLabelFont), row++, 2);
    grid->addWidget(m_vertical, row++, 1);
    grid->addWidget(new QLabel(tr("Oś Y:"), this), row, 0);
    grid->addWidget(m_yTitle, row, 1);
    grid->addWidget(fontButton(m_working.yTitleFont), row++, 2);
    grid->addWidget(m_yVisible, row, 1);
    grid->addWidget(fontButton(m_working.yLabelFont), row++, 2);
    grid->addWidget(new QLabel(tr("Tło:"), this), row, 0);
    grid->addWidget(colourButton(m_working.background), row++, 1);
    grid->addWidget(new QLabel(tr("Margines:"), this), row, 0);
    grid->addWidget(colourButton(m_working.margin), row++, 1);
    grid->addWidget(new QLabel(tr("Legenda:"), this), row, 0);
    auto* legend = new QHBoxLayout;
    legend->addWidget(m_legendVisible);
    legend->addWidget(colourButton(m_working.legendColour));
    grid->addLayout(legend, row, 1);
    grid->addWidget(fontButton(m_working.legendFont), row++, 2);
    // Five entries, in the order lineStyles indexes them: index 0 is solid and 4 the last pattern.
    // load and collected pass the index through unchanged.
    const QStringList styles{tr("Ciągła"), QStringLiteral("- - - - -"), QStringLiteral("........."),
                             QStringLiteral("-.-.-.-.-"), QStringLiteral("--.--.--.")};
    // One row per charted curve, four in all, matching the four entries of lineStyles and
    // seriesColours.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(tr("Przebieg: %1").arg(i + 1), this), row, 0);
        m_styles[i] = new QComboBox(this);
        m_styles[i]->addItems(styles);
        grid->addWidget(m_styles[i], row, 1);
        grid->addWidget(colourButton(m_working.seriesColours[i]), row++, 2);
    }
    // The same range, 10..400000, that ChartSettings::load clamps the stored value to.
    m_points->setRange(10, 400000);
    grid->addWidget(new QLabel(tr("Maksymalna ilosć punktów na stronie wykresu:"), this), row, 0, 1,
                    2);
    grid->addWidget(m_points, row++, 2);
    auto* margins = new QHBoxLayout;
    margins->addWidget(new QLabel(tr("Marginesy wydruku [%]:"), this));
    const QString marginNames[] = {tr("lewy:"), tr("prawy:"), tr("górny:"), tr("dolny:")};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QSpinBox(this);
        // Each margin is a percentage of the page, limited to 0..100 on its own. The chart
        // window's paintChart skips printing when the area left between the margins is empty.
        m_margins[i]->setRange(0, 100);
        margins->addWidget(new QLabel(marginNames[i], this));
        margins->addWidget(m_margins[i]);
    }
    grid->addLayout(margins, row++, 0, 1, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only Cancel gets a new caption; OK keeps the platform's text.
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

QPushButton* ChartOptionsWindow::fontButton(ChartFont& font)
{
    auto* button = new QPushButton(tr("Czcionka..."), this);
    m_fontButtons << button;
    // Each button edits its working copy; a cancelled dialog leaves it as it was.
    connect(button, &QPushButton::clicked, this, [this, &font] {
        // A nullopt from the chooser means the user cancelled. This button never changes the
        // font's colour.
        if (const auto chosen = m_chooseFont(this, font.font))
            font.font = *chosen;
    });
    return button;
}

QPushButton* ChartOptionsWindow::colourButton(QColor& colour)
{
    auto* button = new QPushButton(this);
    // The fixed narrow width keeps the button a plain swatch: it has no text and shows only what
    // paintSwatch paints.
    button->setFixedWidth(48);
    // The pointer kept with the button lets load repaint every swatch after m_working changes.
    m_colourButtons.append({button, &colour});
    connect(button, &QPushButton::clicked, this, [this, button, &colour] {
        // QColorDialog::getColor returns an invalid colour when the dialog is cancelled, so the
        // test below leaves the working colour and the swatch as they were.
        const QColor chosen = QColorDialog::getColor(colour, this);
        if (chosen.isValid()) {
            colour = chosen;
            paintSwatch(button, colour);
        }
    });
    return button;
}

void ChartOptionsWindow::load(const ChartSettings& settings)
{
    // This copy must come first. The swatches painted at the end read their colours through
    // pointers into m_working, and the font buttons edit it, so both must see the new settings.
    m_working = settings;
    m_title->setText(settings.title);
    // A stored default x title is shown in the interface's language, and collected turns it back
    // into the stored form.
    m_xTitle->setText(ChartSettings::shownXTitle(settings.xTitle));
    m_yTitle->setText(settings.yTitle);
    m_xVisible->setChecked(settings.xVisible);
    m_yVisible->setChecked(settings.yVisible);
    // Only an angle of exactly 90 checks the box. Any other angle, such as a stored 45, shows
    // unchecked and comes back from collected as 0.
    m_vertical->setChecked(settings.xLabelAngle == 90);
    m_legendVisible->setChecked(settings.legendVisible);
    for (int i = 0; i < 4; ++i) {
        // Style indices 0..4 select the matching entry of the five-item combo box.
        m_styles[i]->setCurrentIndex(settings.lineStyles[i]);
        m_margins[i]->setValue(settings.printMargins[i]);
    }
    m_points->setValue(settings.pointsPerPage);
    for (const auto& [button, colour] : m_colourButtons)
        paintSwatch(button, *colour);
}

ChartSettings ChartOptionsWindow::collected() const
{
    // Starting from m_working carries over the fonts and colours picked with the buttons, which
    // have no controls of their own to read.
    ChartSettings settings = m_working;
    settings.title = m_title->text();
    settings.xTitle = ChartSettings::storedXTitle(m_xTitle->text());
    settings.yTitle = m_yTitle->text();
    settings.xVisible = m_xVisible->isChecked();
    settings.yVisible = m_yVisible->isChecked();
    // The angle collapses to the only two values the check box can express.
    settings.xLabelAngle = m_vertical->isChecked() ? 90 : 0;
    settings.legendVisible = m_legendVisible->isChecked();
    for (int i = 0; i < 4; ++i) {
        settings.lineStyles[i] = m_styles[i]->currentIndex();
        settings.printMargins[i] = m_margins[i]->value();
    }
    settings.pointsPerPage = m_points->value();
    return settings;
}

std::optional<ChartSettings> ChartOptionsWindow::edit(const ChartSettings& settings)
{
    load(settings);
    // On Cancel, any button edits already made to m_working are dropped, because the next edit's
    // load overwrites them.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return collected();
}

} // namespace kapstat::browse
