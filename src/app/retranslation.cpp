/*
 * Swaps the texts a widget shows into the language now chosen each time the widget receives a
 * language-change event. The constructor installs this object as an event filter on the
 * application, so eventFilter sees the events of every object. On a widget's LanguageChange it
 * loads the translation pairs if they are not loaded yet, records the widget's kapstat:: class
 * contexts in m_contexts, and calls retranslate. retranslate handles the widget's own captions by
 * type, passes item views to retranslateItems and actions to retranslateAction. Every text goes
 * through shown, which reads m_pairs and m_contexts, so both must be set before any of these run.
 */
#include "app/retranslation.h"

#include "app/translationpairs.h"
#include "common/customplot.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>

namespace kapstat::app {

namespace {

// The translation contexts a text of the object may come from: its classes and those of the
// widgets around it, nearest first; only the program's own classes translate.
QStringList contextsOf(const QObject* object)
{
    // Walks from the object up its parent chain and, for each object, through its class and every
    // superclass. A widget inside a window therefore lists its own kapstat:: classes before the
    // window's. A class met twice is listed twice, and the lookup simply tries it again.
    QStringList contexts;
    for (; object; object = object->parent())
        for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
            const QString name = QString::fromLatin1(meta->className());
            if (name.startsWith(QLatin1String("kapstat::")))
                contexts << name;
        }
    return contexts;
}

// Depth first: each item's text and tooltip in every column, then its children. The tree's column
// count is used for every level.
void retranslateTreeItem(QTreeWidgetItem* item, int columns,
                         const std::function<QString(const QString&)>& shown)
{
    for (int column = 0; column < columns; ++column) {
        item->setText(column, shown(item->text(column)));
        item->setToolTip(column, shown(item->toolTip(column)));
    }
    for (int child = 0; child < item->childCount(); ++child)
        retranslateTreeItem(item->child(child), columns, shown);
}

// A cell or header that was never set is null, so it is skipped.
void retranslateCell(QTableWidgetItem* item, const std::function<QString(const QString&)>& shown)
{
    if (!item)
        return;
    item->setText(shown(item->text()));
    item->setToolTip(shown(item->toolTip()));
}

// Translates axis labels and plottable names, then every text element anywhere in the layout.
// elements(true) also descends into nested layouts. The replot makes the new texts appear.
void retranslatePlot(QCustomPlot* plot, const std::function<QString(const QString&)>& shown)
{
    for (QCPAxisRect* rect : plot->axisRects())
        for (QCPAxis* axis : rect->axes())
            axis->setLabel(shown(axis->label()));
    for (int i = 0; i < plot->plottableCount(); ++i)
        plot->plottable(i)->setName(shown(plot->plottable(i)->name()));
    for (QCPLayoutElement* element : plot->plotLayout()->elements(true))
        if (auto* title = qobject_cast<QCPTextElement*>(element))
            title->setText(shown(title->text()));
    plot->replot();
}

} // namespace

Retranslation::Retranslation(QObject* parent) : QObject(parent)
{
    // A filter on the application instance sees events sent to every object. This needs a
    // QCoreApplication to exist before construction.
    QCoreApplication::instance()->installEventFilter(this);
}

bool Retranslation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && watched->isWidgetType()) {
        // The pairs are fetched on the first language change; ofProgram builds them only once.
        if (!m_pairs)
            m_pairs = &TranslationPairs::ofProgram();
        // Recomputed for each widget, because the same text may translate differently under
        // another class.
        m_contexts = contextsOf(watched);
        retranslate(static_cast<QWidget*>(watched));
    }
    // The base filter returns false, so the event still reaches the widget and its own handling
    // runs afterwards.
    return QObject::eventFilter(watched, event);
}

QString Retranslation::shown(const QString& text) const
{
    // An empty text is returned without a lookup.
    if (text.isEmpty())
        return text;
    const QString other = m_pairs->in(common::InterfaceLanguage::current(), text, m_contexts);
    // A text the pairs do not know, such as user input or a number, stays as shown.
    return other.isEmpty() ? text : other;
}

void Retranslation::retranslate(QWidget* widget)
{
    // Every widget gets these three; after them, only the first matching branch of the type chain
    // runs.
    widget->setWindowTitle(shown(widget->windowTitle()));
    widget->setToolTip(shown(widget->toolTip()));
    widget->setStatusTip(shown(widget->statusTip()));
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(shown(label->text()));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(shown(button->text()));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(shown(group->title()));
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setPlaceholderText(shown(edit->placeholderText()));
        // Only a field the user cannot type in shows the program's own text.
        if (edit->isReadOnly())
            edit->setText(shown(edit->text()));
    } else if (auto* spinBox = qobject_cast<QSpinBox*>(widget))
        spinBox->setSuffix(shown(spinBox->suffix()));
    else if (auto* doubleSpinBox = qobject_cast<QDoubleSpinBox*>(widget))
        doubleSpinBox->setSuffix(shown(doubleSpinBox->suffix()));
    else if (auto* menu = qobject_cast<QMenu*>(widget))
        retranslateAction(menu->menuAction());
    else if (auto* plot = qobject_cast<QCustomPlot*>(widget))
        retranslatePlot(plot, [this](const QString& text) { return shown(text); });
    // Kept out of the chain because the QSpinBox and QDoubleSpinBox matched above also carry a
    // special value text.
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(widget))
        spinBox->setSpecialValueText(shown(spinBox->specialValueText()));
    // Items first, then the widget's actions. A menu's entries are its actions, so they are
    // reached here.
    retranslateItems(widget);
    for (QAction* action : widget->actions())
        retranslateAction(action);
}

void Retranslation::retranslateItems(QWidget* widget)
{
    // Wraps the member shown so the free helpers above can call it.
    const auto shownText = [this](const QString& text) { return shown(text); };
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setTabText(i, shown(tabs->tabText(i)));
            tabs->setTabToolTip(i, shown(tabs->tabToolTip(i)));
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, shown(combo->itemText(i)));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setText(shown(list->item(i)->text()));
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        for (int row = 0; row < table->rowCount(); ++row) {
            // Vertical headers go row by row alongside the cells; horizontal headers are counted
            // by column, so they get a loop of their own.
            retranslateCell(table->verticalHeaderItem(row), shownText);
            for (int column = 0; column < table->columnCount(); ++column)
                retranslateCell(table->item(row, column), shownText);
        }
        for (int column = 0; column < table->columnCount(); ++column)
            retranslateCell(table->horizontalHeaderItem(column), shownText);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        // The header item holds the column titles and is walked like any other item.
        retranslateTreeItem(tree->headerItem(), tree->columnCount(), shownText);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            retranslateTreeItem(tree->topLevelItem(i), tree->columnCount(), shownText);
    }
}

void Retranslation::retranslateAction(QAction* action)
{
    // An action without a tooltip of its own shows its text; that one follows the text.
    const QString toolTip = action->toolTip();
    action->setToolTip(QString());
    // With no tooltip of its own, QAction derives one from its text, so clearing it changes
    // nothing. For text "Open" with no tooltip, both reads give "Open", ownToolTip is false, and
    // the derived tooltip follows the new text. A tooltip that differed comes back translated. One
    // equal to the text counts as derived, which yields the same result.
    const bool ownToolTip = action->toolTip() != toolTip;
    action->setText(shown(action->text()));
    if (ownToolTip)
        action->setToolTip(shown(toolTip));
    // The status tip is exchanged whether or not it is empty; shown passes an empty one straight
    // through.
    action->setStatusTip(shown(action->statusTip()));
}

} // namespace kapstat::app
