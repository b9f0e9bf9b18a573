#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/Navigator.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace dataset;
using namespace editors;

namespace {

class Navegador : public ::testing::Test {
protected:
    void SetUp() override
    {
        lineas.setObjectName(QStringLiteral("CDetalle"));
        FieldDef codigoDef;
        codigoDef.name = QStringLiteral("CODIGO");
        codigoDef.type = FieldType::Text;
        codigoDef.size = 6;
        codigoDef.required = true;
        lineas.defineField(codigoDef);
        lineas.createDataSet();
        for (const char* codigo : {"A1", "B2", "C3"}) {
            lineas.append();
            lineas[u"CODIGO"].setText(QString::fromUtf8(codigo));
            lineas.post();
        }
        lineas.first();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&codigo);
        layout->addWidget(&nav);
        codigo.setField(&lineas, QStringLiteral("CODIGO"));
        nav.setRecordSet(&lineas);
        auto report = [this](const DataError& e) { reported.push_back(e.kind()); };
        nav.setErrorReporter(report);
        codigo.fieldLink().setErrorReporter(report);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void click(Navigator::Button b) { QTest::mouseClick(nav.button(b), Qt::LeftButton); }
    bool enabled(Navigator::Button b) const { return nav.button(b)->isEnabled(); }

    RecordSet lineas;
    QWidget window;
    FieldLineEdit codigo;
    Navigator nav;
    std::vector<DataError::Kind> reported;
};

TEST_F(Navegador, BotonesSeDeshabilitanEnLosExtremos)
{
    EXPECT_FALSE(enabled(Navigator::First));
    EXPECT_FALSE(enabled(Navigator::Prior));
    EXPECT_TRUE(enabled(Navigator::Next));
    EXPECT_FALSE(enabled(Navigator::Post));

    click(Navigator::Next);
    EXPECT_EQ(lineas.recNo(), 1);
    EXPECT_TRUE(enabled(Navigator::Prior));

    click(Navigator::Last);
    EXPECT_EQ(codigo.text(), QStringLiteral("C3"));
    EXPECT_FALSE(enabled(Navigator::Next));
    EXPECT_FALSE(enabled(Navigator::Last));
    EXPECT_TRUE(enabled(Navigator::First));
}

TEST_F(Navegador, GrabarEscribeLoQueSeEstaEscribiendo)
{
    codigo.setFocus();
    codigo.selectAll();
    QTest::keyClicks(&codigo, QStringLiteral("Z9"));
    EXPECT_TRUE(enabled(Navigator::Post));
    EXPECT_TRUE(enabled(Navigator::Cancel));

    click(Navigator::Post);
    EXPECT_EQ(lineas.state(), State::Browse);
    EXPECT_EQ(lineas[u"CODIGO"].asText(), QStringLiteral("Z9"));
    EXPECT_FALSE(enabled(Navigator::Post));
}

TEST_F(Navegador, InsertarYGrabarSinCampoObligatorioSeReporta)
{
    click(Navigator::Insert);
    EXPECT_EQ(lineas.state(), State::Insert);
    click(Navigator::Post);
    EXPECT_EQ(reported, std::vector{DataError::Kind::RequiredFieldsEmpty});
    EXPECT_EQ(lineas.state(), State::Insert);

    click(Navigator::Cancel);
    EXPECT_EQ(lineas.recordCount(), 3);
}

TEST_F(Navegador, EliminarPreguntaYBorra)
{
    bool answer = false;
    nav.setConfirmDelete([&] { return answer; });
    click(Navigator::Delete);
    EXPECT_EQ(lineas.recordCount(), 3);
    answer = true;
    click(Navigator::Delete);
    EXPECT_EQ(lineas.recordCount(), 2);
    EXPECT_EQ(codigo.text(), QStringLiteral("B2"));
}

TEST_F(Navegador, BotonesVisiblesSeEligen)
{
    nav.setVisibleButtons(Navigator::First | Navigator::Last | Navigator::Post);
    EXPECT_TRUE(nav.button(Navigator::Post)->isVisible());
    EXPECT_FALSE(nav.button(Navigator::Insert)->isVisible());
}

} // namespace
