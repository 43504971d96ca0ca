#include "gui/widgets/ChoiceGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace kelvora {

void makeChoiceGrid(QTableView* grid)
{
    grid->setToolTip(QStringLiteral("Clique duplo para selecionar"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // The number as wide as ten digits; the name, the second column, takes what the
    // others leave, so a long name is shown whole before any other column is widened.
    QHeaderView* columns = grid->horizontalHeader();
    if (columns->count() < 2) {
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
        return;
    }
    grid->setColumnWidth(0,
                         grid->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12);
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(1, QHeaderView::Stretch);
}

} // namespace kelvora
