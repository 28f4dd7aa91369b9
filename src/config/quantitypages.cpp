#include "config/quantitypages.h"

#include "config/configurationmodel.h"
#include "config/modelbinding.h"
#include "config/selectiongroupbox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kapstat::config::quantitypages {

namespace {

// The context of this file's texts.
struct QuantityPages
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::config::QuantityPages)
};

// Rows of one quantity for the phases L1, L2, L3: their entries follow each other by four.
QList<SelectionRow> perPhase(const QList<SelectionRow>& firstPhase, int phase)
{
    QList<SelectionRow> rows;
    for (const SelectionRow& row : firstPhase)
        rows.append({row.caption + QString::number(phase), row.entry + 4 * (phase - 1)});
    return rows;
}

// Groups in columns, each column filled from the top.
QWidget* page(const QList<QList<QWidget*>>& columns)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    for (const QList<QWidget*>& column : columns) {
        auto* stack = new QVBoxLayout;
        for (QWidget* group : column)
            stack->addWidget(group);
        stack->addStretch();
        layout->addLayout(stack);
    }
    layout->addStretch();
    return widget;
}

QWidget* peakPowerPeriod(ConfigurationModel& model, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QComboBox(row);
    list->setObjectName(QStringLiteral("peakPowerPeriod"));
    for (int i = 0; i < PeakPowerPeriodCount; ++i)
        list->addItem(QString::number(peakPowerMinutes(i)));
    binding::bindChoice(
        list, model, [](const RecorderConfiguration& c) { return c.peakPowerPeriod; },
        [&model](int index) { model.setPeakPowerPeriod(index); });
    layout->addWidget(new QLabel(QuantityPages::tr("okres uśredniania:"), row));
    layout->addWidget(list);
    layout->addWidget(new QLabel(QuantityPages::tr("min"), row));
    layout->addStretch();
    return row;
}

QWidget* thdBase(ConfigurationModel& model)
{
    auto* box = new QGroupBox(QuantityPages::tr("Podstawa THD i harmonicznych"));
    box->setObjectName(QStringLiteral("thdBase"));
    auto* layout = new QHBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    for (const auto& [caption, base] : {std::pair{QuantityPages::tr("RMS"), ThdBase::Rms},
                                        std::pair{QuantityPages::tr("H1"), ThdBase::H1}}) {
        auto* button = new QRadioButton(caption, box);
        buttons->addButton(button, static_cast<int>(base));
        layout->addWidget(button);
    }
    auto show = [buttons, &model] {
        buttons->button(static_cast<int>(model.configuration().thdBase))->setChecked(true);
    };
    show();
    QObject::connect(buttons, &QButtonGroup::idClicked, box,
                     [&model](int id) { model.setThdBase(static_cast<ThdBase>(id)); });
    QObject::connect(&model, &ConfigurationModel::configurationChanged, box, show);
    binding::followNormLock(box, model);
    return box;
}

} // namespace

QWidget* summary(SelectionIndicators& indicators, ConfigurationModel& model)
{
    auto* totals =
        new SelectionGroupBox(QuantityPages::tr("Pomiary sumaryczne 3-fazowe"), indicators);
    totals->addRowBlock({{QuantityPages::tr("U"), 1},
                         {QuantityPages::tr("I"), 5},
                         {QuantityPages::tr("PF"), 9},
                         {QuantityPages::tr("P"), 13},
                         {QuantityPages::tr("Q"), 17},
                         {QuantityPages::tr("S"), 21},
                         {QuantityPages::tr("tg"), 162},
                         {QuantityPages::tr("DF"), 166},
                         {QuantityPages::tr("D"), 170}});
    auto* energies = new SelectionGroupBox(QuantityPages::tr("Energie"), indicators);
    energies->addEntries({{QuantityPages::tr("Ep+"), 41},
                          {QuantityPages::tr("Ep-"), 42},
                          {QuantityPages::tr("Eq+"), 43},
                          {QuantityPages::tr("Eq-"), 44},
                          {QuantityPages::tr("Es"), 45}});
    auto* peaks =
        new SelectionGroupBox(QuantityPages::tr("Wartości szczytowe mocy średnich"), indicators);
    peaks->addEntries({{QuantityPages::tr("Pav"), 46},
                       {QuantityPages::tr("Qav"), 47},
                       {QuantityPages::tr("Sav"), 48}});
    peaks->addBelow(peakPowerPeriod(model, peaks));
    auto* frequency = new SelectionGroupBox(QuantityPages::tr("Częstotliwość"), indicators);
    frequency->addRowBlock({{QuantityPages::tr("f"), 49}});
    auto* neutral =
        new SelectionGroupBox(QuantityPages::tr("Prąd w przewodzie zerowym"), indicators);
    neutral->addRowBlock({{QuantityPages::tr("I0"), 37}});
    return page({{totals, frequency, neutral}, {energies, peaks}});
}

QWidget* phases(SelectionIndicators& indicators)
{
    auto* measurements = new SelectionGroupBox(QuantityPages::tr("Pomiary"), indicators);
    const QList<SelectionRow> first{{QuantityPages::tr("UL"), 53}};
    const QList<SelectionRow> line{{QuantityPages::tr("U12"), 65},
                                   {QuantityPages::tr("U23"), 69},
                                   {QuantityPages::tr("U31"), 73}};
    measurements->addRowBlock(perPhase(first, 1) + perPhase(first, 2) + perPhase(first, 3));
    measurements->addRowBlock(line);
    const QList<SelectionRow> current{{QuantityPages::tr("IL"), 77}};
    measurements->addRowBlock(perPhase(current, 1) + perPhase(current, 2) + perPhase(current, 3));
    auto* events =
        new SelectionGroupBox(QuantityPages::tr("Przerwy i przepięcia faz L1, L2, L3"), indicators);
    events->addEntries({{QuantityPages::tr("napięć"), entries::FirstEventRecording}});
    auto* waveforms =
        new SelectionGroupBox(QuantityPages::tr("Kształty przebiegów faz L1, L2, L3"), indicators);
    waveforms->addEntries({{QuantityPages::tr("napięć"), entries::VoltageWaveforms},
                           {QuantityPages::tr("prądów"), entries::CurrentWaveforms}});
    auto* phasors = new SelectionGroupBox(QuantityPages::tr("Wykresy wskazowe"), indicators);
    phasors->addEntries({{QuantityPages::tr("napięć i prądów"), entries::Phasors}});
    return page({{measurements}, {events, waveforms, phasors}});
}

QWidget* powers(SelectionIndicators& indicators)
{
    auto* powers = new SelectionGroupBox(QuantityPages::tr("Moce i współczynniki"), indicators);
    const QList<SelectionRow> firstPhase{
        {QuantityPages::tr("PFL"), 89}, {QuantityPages::tr("PL"), 101},
        {QuantityPages::tr("QL"), 113}, {QuantityPages::tr("SL"), 125},
        {QuantityPages::tr("DL"), 174}, {QuantityPages::tr("tgL"), 186},
        {QuantityPages::tr("DFL"), 198}};
    for (int phase = 1; phase <= 3; ++phase)
        powers->addRowBlock(perPhase(firstPhase, phase));
    return page({{powers}});
}

QWidget* harmonics(SelectionIndicators& indicators, ConfigurationModel& model)
{
    auto* harmonics =
        new SelectionGroupBox(QuantityPages::tr("Harmoniczne dla faz L1, L2, L3"), indicators);
    harmonics->addRowBlock({{QuantityPages::tr("UH0"), 210},
                            {QuantityPages::tr("UH1 [V]"), 214},
                            {QuantityPages::tr("UH2 - UH24 [%]"), 218},
                            {QuantityPages::tr("IH0"), 222},
                            {QuantityPages::tr("IH1 [A]"), 226},
                            {QuantityPages::tr("IH2 - IH24 [%]"), 230},
                            {QuantityPages::tr("cosH1"), 234},
                            {QuantityPages::tr("cosH2 - cosH24"), 238}});
    auto* distortions =
        new SelectionGroupBox(QuantityPages::tr("Zniekształcenia dla faz L1, L2, L3"), indicators);
    distortions->addRowBlock({{QuantityPages::tr("THDU"), 137},
                              {QuantityPages::tr("THDI"), 141},
                              {QuantityPages::tr("CFU"), 145},
                              {QuantityPages::tr("CFI"), 149}});
    auto* symmetrical =
        new SelectionGroupBox(QuantityPages::tr("Składowe symetryczne napięcia"), indicators);
    symmetrical->addRowBlock({{QuantityPages::tr("U0"), 25},
                              {QuantityPages::tr("U2"), 29},
                              {QuantityPages::tr("U1"), 33},
                              {QuantityPages::tr("U2/U1"), 242}});
    return page({{harmonics, thdBase(model)}, {distortions, symmetrical}});
}

} // namespace kapstat::config::quantitypages
