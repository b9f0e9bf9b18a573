// Window-level tests of the data grid: keys and clicks on a shown grid over
// an in-memory record set, checked against the record set.
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/grid/GridTestLines.h"

#include "platform/dataset/Aggregate.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace grid;
using dataset::FieldType;

using namespace grid::testing;

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lines.add(QStringLiteral("A1"), QStringLiteral("Manzana roja"), "2", "3000");
        lines.add(QStringLiteral("B2"), QStringLiteral("Pera"), "1", "1500.5");
        lines.add(QStringLiteral("C3"), QStringLiteral("Mango"), "4", "8000");
        lines.set.first();
    }

    // Columns CODIGO, DESCRIPCION (read-only), CANTIDAD, TOTAL (footer), ANULADO (check box).
    void build()
    {
        grid = std::make_unique<DataGrid>(lines.set, colombia);
        grid->addColumn(column("CODIGO", QStringLiteral("Código")));
        grid->addColumn(column("DESCRIPCION", QStringLiteral("Descripción"), true));
        grid->addColumn(column("CANTIDAD", QStringLiteral("Cantidad")));
        GridColumn total = column("TOTAL", QStringLiteral("Total"));
        total.footer = FooterKind::Aggregate;
        total.footerAggregate = QStringLiteral("SUMA_TOTAL");
        grid->addColumn(total);
        GridColumn voided = column("ANULADO", QStringLiteral("Anul."), true);
        voided.checkBox = true;
        grid->addColumn(voided);
        grid->resize(600, 300);
        grid->show();
        grid->activateWindow();
        grid->view()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    }

    QWidget* focused() const { return QApplication::focusWidget() ? QApplication::focusWidget() : grid->view(); }
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(focused(), QString(c));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
    }
    void goTo(int row, int column)
    {
        grid->view()->setCurrentIndex(grid->model().index(row, column));
    }
    QPoint current() const
    {
        const QModelIndex index = grid->view()->currentIndex();
        return {index.row(), index.column()};
    }
    void clickTitle(int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QHeaderView* header = grid->view()->horizontalHeader();
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, middle);
    }
    QStringList codes() const
    {
        QStringList list;
        for (int r = 0; r < lines.set.recordCount(); ++r)
            list << lines.set.valueAt(r, lines.set.fieldIndex(u"CODIGO")).toText();
        return list;
    }

    Lines lines;
    std::unique_ptr<DataGrid> grid;
};

TEST_F(GridTest, TypingInACell_EditsTheRecordSetAndFiresItsChangeHandler)
{
    QStringList changes;
    lines.set[u"CANTIDAD"].onChange.add([&](dataset::Field& f) {
        changes << f.asText();
        f.recordSet()[u"TOTAL"].setAmount(f.asAmount() * amount("1000"));
    });
    build();
    goTo(1, 2);

    type(QStringLiteral("12,5"));
    press(Qt::Key_Return);

    EXPECT_EQ(changes, QStringList{QStringLiteral("12.5")});
    EXPECT_EQ(lines.set.recNo(), 1);
    EXPECT_EQ(lines.set[u"TOTAL"].asAmount(), amount("12500"));
    EXPECT_EQ(grid->model().cellText(1, 2), QStringLiteral("12,50"));
    EXPECT_EQ(grid->model().cellText(1, 3), QStringLiteral("12.500,00"));
    EXPECT_EQ(current(), QPoint(1, 3)) << "Enter moves to the next cell";
}

TEST_F(GridTest, RefusedValue_IsReportedAndLeavesTheFieldAsItWas)
{
    build();
    QStringList errors;
    QString message;
    QObject listener;
    QObject::connect(grid.get(), &DataGrid::dataError, &listener, [&](const dataset::DataError& e) {
        errors << e.fields().join(u',');
        message = e.message();
    });
    goTo(0, 2);

    type(QStringLiteral("abc"));
    press(Qt::Key_Return);

    EXPECT_EQ(errors, QStringList{QStringLiteral("CANTIDAD")});
    EXPECT_EQ(message.toStdString(), "'abc' no es un número válido para el campo Cantidad") << "named by the column title";
    EXPECT_EQ(lines.set.valueAt(0, lines.set.fieldIndex(u"CANTIDAD")).toAmount(), amount("2"));
    EXPECT_EQ(current(), QPoint(0, 2)) << "the clerk corrects the value where it is";
}

TEST_F(GridTest, Enter_WalksTheEditableCellsAndAppendsAfterTheLastRowOnlyWhenAsked)
{
    for (const bool appendOnEnter : {true, false}) {
        SCOPED_TRACE(appendOnEnter ? "appending" : "not appending");
        build();
        EXPECT_FALSE(grid->appendsOnEnter()) << "off unless the window asks";
        grid->setAppendOnEnter(appendOnEnter);
        goTo(1, 0);

        press(Qt::Key_Return);
        EXPECT_EQ(current(), QPoint(1, 2)) << "the read-only description is skipped";
        press(Qt::Key_Return);
        EXPECT_EQ(current(), QPoint(1, 3));
        press(Qt::Key_Return);
        EXPECT_EQ(current(), QPoint(2, 0)) << "the check-box column is read-only";
        EXPECT_EQ(lines.set.recNo(), 2);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);

        if (!appendOnEnter) {
            EXPECT_EQ(lines.set.recordCount(), 3);
            EXPECT_EQ(lines.set.state(), dataset::State::Browse);
            EXPECT_EQ(current(), QPoint(2, 3)) << "the last cell stays";
            continue;
        }
        EXPECT_EQ(lines.set.recordCount(), 4);
        EXPECT_EQ(lines.set.state(), dataset::State::Insert);
        EXPECT_EQ(current(), QPoint(3, 0));

        press(Qt::Key_Up);
        EXPECT_EQ(lines.set.recordCount(), 3) << "an untouched new row is dropped when left";
        EXPECT_EQ(lines.set.state(), dataset::State::Browse);
    }
}

TEST_F(GridTest, DownInACellEditor_WritesTheCellAndGoesToTheNextRowOrANewOne)
{
    struct Case {
        int row;
        QPoint after;
        int rows;
    };
    for (const Case c : {Case{1, {2, 0}, 3}, Case{2, {3, 0}, 4}}) {
        SCOPED_TRACE(c.row);
        build();
        EXPECT_FALSE(grid->downLeavesEditor()) << "off unless the window asks";
        grid->setDownLeavesEditor(true);
        goTo(c.row, 2);

        type(QStringLiteral("7"));
        press(Qt::Key_Down);

        EXPECT_EQ(lines.set.valueAt(c.row, lines.set.fieldIndex(u"CANTIDAD")).toAmount(), amount("7"));
        EXPECT_EQ(lines.set.recordCount(), c.rows);
        EXPECT_EQ(current(), c.after);
        EXPECT_EQ(QApplication::focusWidget(), grid->view()) << "the editor is closed";
    }
}

TEST_F(GridTest, CurrentCell_StandsOutOfItsHighlightedRow)
{
    build();
    goTo(1, 2);
    const QImage shot = grid->view()->viewport()->grab().toImage();
    // Amounts are right-aligned: a little in from the left there is no text.
    auto inside = [&](int column) {
        const QRect cell = grid->view()->visualRect(grid->model().index(1, column));
        return shot.pixelColor(cell.left() + 6, cell.center().y());
    };
    const QRect cell = grid->view()->visualRect(grid->model().index(1, 2));
    const QColor edge = shot.pixelColor(cell.left(), cell.center().y());

    EXPECT_EQ(inside(3), grid->view()->palette().color(QPalette::Active, QPalette::Highlight)) << "the row stays highlighted";
    // Fusion's own focus line differs by a shade nobody sees.
    auto apart = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 96;
    };
    EXPECT_TRUE(apart(inside(2), inside(3))) << "the current cell has its own colour";
    EXPECT_TRUE(apart(edge, inside(2))) << "and a frame";
}

TEST_F(GridTest, StretchColumn_TakesTheRestOfTheWidthButNeverLessThanItsOwn)
{
    build();
    for (int c = 0; c < grid->model().columnCount(); ++c)
        grid->setColumnWidth(c, 60);
    QTableView* view = grid->view();
    for (const int stretched : {-1, 1}) {
        grid->setStretchColumn(stretched);
        const int column = stretched < 0 ? grid->model().columnCount() - 1 : stretched;
        for (const int width : {700, 1000, 200}) {
            SCOPED_TRACE(::testing::Message() << "column " << column << ", grid " << width);
            grid->resize(width, 300);
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid->width() == width; }, 2000));
            int others = 0;
            for (int c = 0; c < grid->model().columnCount(); ++c)
                others += c == column ? 0 : view->columnWidth(c);
            EXPECT_EQ(view->columnWidth(column), std::max(60, view->viewport()->width() - others));
            EXPECT_EQ(view->columnWidth(column == 1 ? 4 : 1), 60);
        }
    }
}

TEST_F(GridTest, NewRowByKeyboard_IsPostedWhenLeft)
{
    build();
    goTo(2, 0);

    press(Qt::Key_Down);
    ASSERT_EQ(lines.set.recordCount(), 4);
    type(QStringLiteral("D4"));
    press(Qt::Key_Return);
    type(QStringLiteral("3"));
    press(Qt::Key_Return);
    press(Qt::Key_Up);

    EXPECT_EQ(lines.set.state(), dataset::State::Browse);
    EXPECT_EQ(lines.set.recNo(), 2);
    EXPECT_EQ(codes(), (QStringList{"A1", "B2", "C3", "D4"}));
    EXPECT_EQ(lines.set.valueAt(3, lines.set.fieldIndex(u"CANTIDAD")).toAmount(), amount("3"));
}

TEST_F(GridTest, CurrentRow_FollowsTheRecordSetBothWays)
{
    build();

    lines.set.moveTo(2);
    EXPECT_EQ(current().x(), 2);

    goTo(1, 0);
    EXPECT_EQ(lines.set.recNo(), 1);
}

TEST_F(GridTest, Footers_FollowPostsAndDeletesWithTheirFormat)
{
    build();
    grid->setColumnFooter(2, FooterKind::Sum, {}, QStringLiteral("#,##0.0"));
    EXPECT_EQ(grid->footerText(3), QStringLiteral("12.500,50"));
    EXPECT_EQ(grid->footerText(2), QStringLiteral("7,0"));

    lines.add(QStringLiteral("D4"), QStringLiteral("Uva"), "0.5", "1000");
    EXPECT_EQ(grid->footerText(3), QStringLiteral("13.500,50"));
    EXPECT_EQ(grid->footerText(2), QStringLiteral("7,5"));

    lines.set.moveTo(0);
    lines.set.remove();
    EXPECT_EQ(grid->footerText(3), QStringLiteral("10.500,50"));
    EXPECT_EQ(grid->footerText(2), QStringLiteral("5,5"));

    grid->clearFooters();
    EXPECT_EQ(grid->footerText(3), QString());
    grid->recomputeFooters();
    EXPECT_EQ(grid->footerText(3), QStringLiteral("10.500,50"));

    lines.set.emptyDataSet();
    EXPECT_EQ(grid->footerText(3), QString()) << "an empty set has no sum";
}

TEST_F(GridTest, IncrementalSearch_FindsTheRowAndForgetsAfterTheTimeOut)
{
    build();
    grid->setReadOnly(true);
    grid->setSearchTimeout(80);
    qint64 now = 1000;
    grid->setSearchClock([&] { return now; });
    goTo(0, 1);

    type(QStringLiteral("man"));
    EXPECT_EQ(lines.set.recNo(), 0);
    now += 79; // a slow key, still within the time-out
    type(QStringLiteral("g"));
    EXPECT_EQ(lines.set.recNo(), 2) << "\"mang\" is Mango";
    EXPECT_EQ(grid->searchText(), QStringLiteral("mang"));

    now += 80;
    EXPECT_EQ(grid->searchText(), QString());
    type(QStringLiteral("p"));
    EXPECT_EQ(lines.set.recNo(), 1);
    EXPECT_EQ(grid->searchText(), QStringLiteral("p"));
}

TEST_F(GridTest, TitleClick_SortsLocallyAndReverses)
{
    build();
    grid->setTitleSort(TitleSort::Local);

    clickTitle(1);
    EXPECT_EQ(codes(), (QStringList{"C3", "A1", "B2"}));
    EXPECT_EQ(grid->model().sortMark(1), std::optional<bool>(false));
    clickTitle(1);
    EXPECT_EQ(codes(), (QStringList{"B2", "A1", "C3"}));
    EXPECT_EQ(grid->model().sortMark(1), std::optional<bool>(true));
    EXPECT_EQ(grid->model().cellText(0, 1), QStringLiteral("Pera"));
}

TEST_F(GridTest, TitleClick_AsksTheWindowWhenItReQueries)
{
    build();
    grid->setTitleSort(TitleSort::Request);
    QStringList requests;
    QObject listener;
    QObject::connect(grid.get(), &DataGrid::sortRequested, &listener, [&](const QString& field, bool descending) {
        requests << field + (descending ? QStringLiteral(" DESC") : QString());
    });

    clickTitle(3);
    clickTitle(3);
    clickTitle(0, Qt::ControlModifier);

    EXPECT_EQ(requests, (QStringList{"TOTAL", "TOTAL DESC", "CODIGO"}));
    EXPECT_EQ(codes(), (QStringList{"A1", "B2", "C3"})) << "the rows stay until the window re-reads";
    ASSERT_EQ(grid->sortKeys().size(), 2u);
    EXPECT_TRUE(grid->sortKeys()[0].descending);
}

TEST_F(GridTest, FilterRow_FiltersTheLoadedRows)
{
    build();
    grid->setFilterRowVisible(true);
    ASSERT_TRUE(grid->filterEdit(1)->isVisible());

    QTest::keyClicks(grid->filterEdit(1), QStringLiteral("AN"));
    EXPECT_EQ(codes(), (QStringList{"A1", "C3"})) << "contains, without case";
    grid->setFilterText(0, QStringLiteral("c"));
    EXPECT_EQ(codes(), QStringList{"C3"});
    EXPECT_EQ(grid->model().rowCount(), 1);

    grid->setFilterRowVisible(false);
    EXPECT_EQ(codes(), (QStringList{"A1", "B2", "C3"}));
}

TEST_F(GridTest, Selection_IsKeptInTheOrderTheClerkMarkedIt)
{
    build();
    grid->setReadOnly(true);
    auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = grid->view()->visualRect(grid->model().index(row, 0));
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, modifiers, cell.center());
    };

    clickRow(2, Qt::ControlModifier);
    clickRow(0, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedRowsInSelectionOrder(), (std::vector<int>{2, 0}));
    EXPECT_EQ(lines.set.recNo(), 0);

    press(Qt::Key_Down, Qt::ControlModifier); // moves without touching the marks
    press(Qt::Key_Space);
    EXPECT_EQ(grid->selectedRowsInSelectionOrder(), (std::vector<int>{2, 0, 1}));
    press(Qt::Key_Space);
    EXPECT_EQ(grid->selectedRowsInSelectionOrder(), (std::vector<int>{2, 0}));

    clickRow(1, Qt::NoModifier);
    EXPECT_TRUE(grid->selectedRowsInSelectionOrder().empty()) << "a plain click only moves";

    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedRowsInSelectionOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(GridTest, SelectionOrder_SurvivesASort)
{
    build();
    grid->setTitleSort(TitleSort::Local);
    grid->setRowSelected(2, true);
    grid->setRowSelected(0, true);

    clickTitle(0);
    clickTitle(0); // C3, B2, A1

    EXPECT_EQ(grid->selectedRowsInSelectionOrder(), (std::vector<int>{0, 2}));
    EXPECT_EQ(grid->view()->selectionModel()->selectedRows().size(), 2);
}

TEST_F(GridTest, Cells_ShowCodesAsTheColumnAsks)
{
    dataset::RecordSet kinds;
    kinds.defineField(fieldDef("COD", FieldType::FixedText, 1));
    kinds.defineField(fieldDef("NOMBRE", FieldType::Text, 20));
    kinds.createDataSet();
    for (const auto& [code, name] : {std::pair{"T", "Tipo texto"}, std::pair{"G", "Tipo gráfico"}}) {
        kinds.append();
        kinds[u"COD"].setText(QString::fromUtf8(code));
        kinds[u"NOMBRE"].setText(QString::fromUtf8(name));
        kinds.post();
    }
    lines.set.moveTo(0);
    lines.set.edit();
    lines.set[u"TIPO"].setText(QStringLiteral("G"));
    lines.set[u"ANULADO"].setText(QStringLiteral("S"));
    lines.set.post();
    build();
    GridColumn mapped = column("TIPO");
    mapped.valueMap = {{"T", "Texto"}, {"L", "Linea"}, {"C", "Cuadro"}, {"G", "Gráfico"}};
    const int mappedColumn = grid->addColumn(mapped);
    GridColumn looked = column("TIPO");
    looked.lookup = {&kinds, QStringLiteral("COD"), QStringLiteral("NOMBRE")};
    const int lookupColumn = grid->addColumn(looked);
    const DataGridModel& model = grid->model();

    struct Case {
        int column;
        int role;
        QVariant expected;
    };
    const Case cases[] = {
        {mappedColumn, Qt::DisplayRole, QStringLiteral("Gráfico")},
        {mappedColumn, Qt::EditRole, QStringLiteral("G")},
        {lookupColumn, Qt::DisplayRole, QStringLiteral("Tipo gráfico")},
        {4, Qt::CheckStateRole, Qt::Checked},
        {4, Qt::DisplayRole, QVariant()},
        {3, Qt::DisplayRole, QStringLiteral("3.000,00")},
        {3, Qt::EditRole, QStringLiteral("3000,00")},
        {3, Qt::TextAlignmentRole, QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)},
        {0, Qt::TextAlignmentRole, QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)},
    };
    for (const Case& c : cases) {
        const QVariant shown = model.data(model.index(0, c.column), c.role);
        EXPECT_EQ(shown.toString(), c.expected.toString()) << "column " << c.column << " role " << c.role;
        EXPECT_EQ(shown.isValid(), c.expected.isValid()) << "column " << c.column << " role " << c.role;
    }

    // The lookup editor stores the key of the name picked.
    EXPECT_TRUE(grid->model().setData(model.index(1, lookupColumn), QStringLiteral("T"), DataGridModel::StoredValueRole));
    EXPECT_EQ(lines.set[u"TIPO"].asText(), QStringLiteral("T"));
    EXPECT_EQ(model.cellText(1, mappedColumn), QStringLiteral("Texto"));
}

TEST_F(GridTest, PickListPerRow_IsBuiltWhenTheEditorOpensOnThatRow)
{
    build();
    GridColumn units = column("DESCRIPCION", QStringLiteral("Unidad"));
    std::vector<QString> askedFor;
    units.pickListForRow = [&](dataset::RecordSet& rows) {
        askedFor.push_back(rows[u"CODIGO"].asText());
        return QStringList{QStringLiteral("UND"), QStringLiteral("CAJA ") + rows[u"CODIGO"].asText()};
    };
    const int column = grid->addColumn(units);
    goTo(2, column);

    type(QStringLiteral("x"));
    auto* combo = grid->view()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("CAJA C3"));
    combo->setCurrentIndex(1);
    press(Qt::Key_Return);

    EXPECT_EQ(askedFor, std::vector<QString>{QStringLiteral("C3")});
    EXPECT_EQ(lines.set.valueAt(2, lines.set.fieldIndex(u"DESCRIPCION")).toText(), QStringLiteral("CAJA C3"));
}

TEST_F(GridTest, PickList_TypedValueReplacesTheCellsValue)
{
    build();
    GridColumn units = column("DESCRIPCION", QStringLiteral("Unidad"));
    units.pickListForRow = [](dataset::RecordSet&) { return QStringList{QStringLiteral("UND"), QStringLiteral("CAJA")}; };
    const int column = grid->addColumn(units);
    goTo(2, column);

    type(QStringLiteral("CAJA"));
    press(Qt::Key_Return);

    EXPECT_EQ(lines.set.valueAt(2, lines.set.fieldIndex(u"DESCRIPCION")).toText(), QStringLiteral("CAJA"));
}

TEST_F(GridTest, DoubleClick_ReportsTheColumnClicked)
{
    build();
    QStringList fields;
    QObject listener;
    QObject::connect(grid.get(), &DataGrid::cellDoubleClicked, &listener,
                     [&](int, const QString& field) { fields << field; });

    const QRect cell = grid->view()->visualRect(grid->model().index(1, 2));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());

    EXPECT_EQ(fields, QStringList{QStringLiteral("CANTIDAD")});
    EXPECT_EQ(lines.set.recNo(), 1);
}

TEST_F(GridTest, ContextMenus_HaveTheStandardItems)
{
    build();
    const QStringList consultation{"&Copiar", "Se&lecccionar todo", "&Guardar selección"};
    const std::pair<GridMenu, QStringList> cases[] = {
        {GridMenu::Editing, {"Cor&tar", "&Copiar", "&Pegar", "&Borrar", "Se&lecccionar todo", "&Guardar selección"}},
        {GridMenu::EditingPreview,
         {"Cor&tar", "&Copiar", "&Pegar", "&Borrar", "Se&lecccionar todo", "&Vista preliminar", "&Guardar selección"}},
        {GridMenu::Consultation, consultation},
        {GridMenu::ConsultationPrint, {"&Copiar", "Se&lecccionar todo", "&Imprimir", "&Guardar selección"}},
    };
    for (const auto& [kind, captions] : cases) {
        grid->setContextMenu(kind);
        std::unique_ptr<QMenu> menu(grid->createContextMenu(nullptr));
        QStringList shown;
        for (QAction* action : menu->actions())
            shown << action->text();
        EXPECT_EQ(shown, captions) << static_cast<int>(kind);
    }
}

TEST_F(GridTest, FocusSignals_FollowTheClerkBetweenControls)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    grid = std::make_unique<DataGrid>(lines.set, colombia, &window);
    grid->addColumn(column("CODIGO"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QStringList events;
    QObject listener;
    QObject::connect(grid.get(), &DataGrid::gridEntered, &listener, [&] { events << QStringLiteral("entered"); });
    QObject::connect(grid.get(), &DataGrid::gridLeft, &listener, [&] { events << QStringLiteral("left"); });

    grid->view()->setFocus();
    before->setFocus();

    EXPECT_EQ(events, (QStringList{"entered", "left"}));
    grid.reset();
}

} // namespace
