// The grid inside a working window: which keys the cell editors keep and
// which reach the window, driven by keys on shown windows.
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/grid/GridTestLines.h"

#include "platform/widgets/messages/ScriptedMessageService.h"
#include "platform/widgets/window/ChildWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace grid;
using namespace grid::testing;

namespace {

enum Column { Codigo, Descripcion, Cantidad, Tipo };

class LinesWindow : public widgets::ChildWindow {
public:
    LinesWindow(widgets::MessageService& messages, dataset::RecordSet& lines)
        : ChildWindow(messages, QStringLiteral("Factura de compra"), QSize(600, 300), widgets::Placement::Cascade)
    {
        grilla = new DataGrid(lines, colombia);
        grilla->addColumn(column("CODIGO", QStringLiteral("Código")));
        grilla->addColumn(column("DESCRIPCION", QStringLiteral("Descripción"), true));
        grilla->addColumn(column("CANTIDAD", QStringLiteral("Cantidad")));
        GridColumn tipo = column("TIPO", QStringLiteral("Tipo"));
        tipo.pickList = QStringList{QStringLiteral("A"), QStringLiteral("B")};
        grilla->addColumn(tipo);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grilla);
        layout->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), Qt::Key_F2, [this, &lines] {
            grabado = lines[u"CANTIDAD"].asText();
            ++grabaciones;
        }));
        layout->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), Qt::Key_Escape, [this] { closeWindow(); }));
    }

    DataGrid* grilla = nullptr;
    QString grabado;
    int grabaciones = 0;
};

class GridInWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lines.add(QStringLiteral("A1"), QStringLiteral("Manzana roja"), "2", "3000");
        lines.add(QStringLiteral("B2"), QStringLiteral("Pera"), "1", "1500.5");
        lines.set.first();
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        window = new LinesWindow(messages, lines.set);
        window->showInMdi(*area);
        window->grilla->setFocus();
    }

    void TearDown() override
    {
        EXPECT_TRUE(messages.failures().isEmpty()) << messages.failures().join(u'\n').toStdString();
    }

    void editCell(int row, int column, const QString& typed)
    {
        window->grilla->view()->setCurrentIndex(window->grilla->model().index(row, column));
        QTest::keyClicks(QApplication::focusWidget(), typed);
    }
    static void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool editing() const { return window && QApplication::focusWidget() != window->grilla->view(); }

    widgets::ScriptedMessageService messages{widgets::ScriptedMessageService::OnUnexpected::Record};
    Lines lines;
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    QPointer<LinesWindow> window;
};

struct EscCase {
    const char* name;
    Column column;
    bool listOpen;
    int escapesBeforeTheWindow; // Esc presses the cell keeps
};

class EscInACell : public GridInWindowTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscInACell, CancelsTheCellFirstAndOnlyThenClosesTheWindow)
{
    const EscCase& c = GetParam();
    const QString before = window->grilla->model().cellText(0, c.column);
    editCell(0, c.column, QStringLiteral("9"));
    ASSERT_TRUE(editing());
    if (c.listOpen) {
        auto* list = window->grilla->view()->viewport()->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    }

    for (int i = 0; i < c.escapesBeforeTheWindow; ++i) {
        press(Qt::Key_Escape);
        ASSERT_FALSE(window.isNull()) << "Esc number " << i + 1 << " closed the window";
    }
    EXPECT_FALSE(editing());
    EXPECT_EQ(window->grilla->model().cellText(0, c.column), before) << "the typed value is dropped";

    press(Qt::Key_Escape);
    EXPECT_TRUE(window.isNull());
}

INSTANTIATE_TEST_SUITE_P(Editors, EscInACell, ::testing::Values(
    EscCase{"Number", Cantidad, false, 1},
    EscCase{"PickList", Tipo, false, 1},
    EscCase{"PickListShowingItsList", Tipo, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowKeyCase {
    const char* name;
    const char* typed;
    int grabaciones;
    const char* field; // CANTIDAD afterwards
};

class WindowKeyWhileEditing : public GridInWindowTest, public ::testing::WithParamInterface<WindowKeyCase> {};

TEST_P(WindowKeyWhileEditing, RunsWithTheTypedValueWrittenOrWaitsForARefusedOne)
{
    const WindowKeyCase& c = GetParam();
    int refusals = 0;
    QObject::connect(window->grilla, &DataGrid::dataError, window, [&](const dataset::DataError&) { ++refusals; });
    editCell(0, Cantidad, QString::fromLatin1(c.typed));

    press(Qt::Key_F2);

    EXPECT_EQ(window->grabaciones, c.grabaciones);
    EXPECT_EQ(lines.set[u"CANTIDAD"].asText(), QString::fromLatin1(c.field));
    if (c.grabaciones > 0) {
        EXPECT_EQ(window->grabado, QString::fromLatin1(c.field)) << "the action saw the typed value";
        EXPECT_FALSE(editing());
    } else {
        EXPECT_EQ(refusals, 1);
        EXPECT_TRUE(editing()) << "the clerk corrects the value where it is";
    }
}

INSTANTIATE_TEST_SUITE_P(Values, WindowKeyWhileEditing, ::testing::Values(
    WindowKeyCase{"Accepted", "7", 1, "7"},
    WindowKeyCase{"Refused", "abc", 0, "2"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
