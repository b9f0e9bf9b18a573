// Windows built on ChildWindow walk their fields with its Enter filter
// instead of the editors' own option: the editor writes first, and a refused
// text keeps the focus.
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "platform/widgets/window/ChildWindow.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace dataset;
using namespace editors;

namespace {

TEST(EnterDeLaVentana, EscribeElCampoAntesDePasarAlSiguiente)
{
    RecordSet cabecera;
    FieldDef cant;
    cant.name = QStringLiteral("CANT");
    cant.type = FieldType::Amount;
    cabecera.defineField(cant);
    cabecera.createDataSet();

    widgets::ScriptedMessageService messages;
    widgets::ChildWindow window(messages, QStringLiteral("Prueba"), QSize(300, 120), widgets::Placement::Centred);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* campos = new QWidget(&window);
    auto* layout = new QVBoxLayout(campos);
    auto* cantidad = new FieldLineEdit(campos);
    auto* siguiente = new QLineEdit(campos);
    layout->addWidget(cantidad);
    layout->addWidget(siguiente);
    (new QVBoxLayout(&window))->addWidget(campos);
    cantidad->setField(&cabecera, QStringLiteral("CANT"));
    std::vector<DataError::Kind> reported;
    cantidad->fieldLink().setErrorReporter([&](const DataError& e) { reported.push_back(e.kind()); });
    window.moveFocusOnEnter(campos);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    cantidad->setFocus();
    QTest::keyClicks(cantidad, QStringLiteral("3x"));
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_EQ(reported, std::vector{DataError::Kind::ConversionFailed});
    EXPECT_TRUE(cantidad->hasFocus());

    QTest::keyClicks(cantidad, QStringLiteral("3.5"));
    QTest::keyClick(cantidad, Qt::Key_Return);
    EXPECT_EQ(cabecera[u"CANT"].asAmount(), Amount::fromScaled(35000));
    EXPECT_TRUE(siguiente->hasFocus());
}

} // namespace
