// The date box as a clerk uses it without the mouse: dates typed digit by
// digit, and the calendar dropped down, driven and closed from the keys.
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldDateEdit.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "platform/widgets/window/ChildWindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace dataset;
using namespace editors;

namespace {

// A window with a field before the date and one after it; Esc closes it,
// as the working windows do.
class Fecha : public ::testing::Test {
protected:
    void SetUp() override
    {
        tasas.setObjectName(QStringLiteral("CTasas"));
        FieldDef def(QStringLiteral("TACA_FECHA"), FieldType::Date);
        def.displayLabel = QStringLiteral("Fecha");
        tasas.defineField(def);
        tasas.createDataSet();

        window.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(antes);
        layout->addWidget(fecha);
        layout->addWidget(despues);
        fecha->setField(&tasas, QStringLiteral("TACA_FECHA"));
        fecha->fieldLink().setErrorReporter([this](const DataError& e) { messages << e.message(); });
        window.bindKey(QKeyCombination(Qt::Key_Escape), [this] {
            ++escapes;
            window.close();
        });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void start(const std::optional<QDate>& date)
    {
        if (date) {
            tasas.append();
            tasas[u"TACA_FECHA"].setDate(*date);
            tasas.post();
        }
        // The clerk arrives with Tab, as from the previous field.
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(fecha->hasFocus());
    }

    std::optional<QDate> stored() const
    {
        if (tasas.isEmpty() || tasas[u"TACA_FECHA"].isNull())
            return std::nullopt;
        return tasas[u"TACA_FECHA"].asDate();
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    RecordSet tasas;
    widgets::ScriptedMessageService service;
    widgets::ChildWindow window{service, QStringLiteral("Tasas de cambio"), QSize(300, 160), widgets::Placement::Centred};
    QLineEdit* antes = new QLineEdit;
    FieldDateEdit* fecha = new FieldDateEdit;
    QLineEdit* despues = new QLineEdit;
    QStringList messages;
    int escapes = 0;
};

struct Tecleo {
    const char* name;
    std::optional<QDate> before;
    QDateTimeEdit::Section section; // where the typing starts
    const char* digits;
    std::optional<QDate> after; // what the field holds after Enter
    const char* refusal;        // the message, when the date is refused
};

class FechaTecleada : public Fecha, public ::testing::WithParamInterface<Tecleo> {};

TEST_P(FechaTecleada, CadaDigitoQuedaEnSuParteYUnaFechaImposibleSeRechaza)
{
    const Tecleo& t = GetParam();
    start(t.before);
    if (t.section != QDateTimeEdit::YearSection)
        fecha->setSelectedSection(t.section);
    for (const char* d = t.digits; *d; ++d)
        QTest::keyClicks(fecha, QString(QChar::fromLatin1(*d)));
    press(Qt::Key_Return);

    EXPECT_EQ(stored(), t.after);
    if (t.refusal)
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(t.refusal)});
    else
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, FechaTecleada, ::testing::Values(
    Tecleo{"dia31", QDate(2024, 12, 24), QDateTimeEdit::DaySection, "31", QDate(2024, 12, 31), nullptr},
    Tecleo{"mesSinMoverElDia", QDate(2024, 1, 31), QDateTimeEdit::MonthSection, "02", QDate(2024, 1, 31),
           "'2024/02/31' no es una fecha válido para el campo Fecha"},
    Tecleo{"fechaEntera", QDate(2023, 1, 31), QDateTimeEdit::YearSection, "20240215", QDate(2024, 2, 15), nullptr},
    Tecleo{"fechaVacia", std::nullopt, QDateTimeEdit::YearSection, "20240215", QDate(2024, 2, 15), nullptr},
    Tecleo{"conBarras", QDate(2023, 1, 31), QDateTimeEdit::YearSection, "2024/02/15", QDate(2024, 2, 15), nullptr},
    Tecleo{"vaciaConBarras", std::nullopt, QDateTimeEdit::YearSection, "2024/02/15", QDate(2024, 2, 15), nullptr},
    Tecleo{"dia31DeNoviembre", QDate(2024, 11, 24), QDateTimeEdit::DaySection, "31", QDate(2024, 11, 24),
           "'2024/11/31' no es una fecha válido para el campo Fecha"},
    Tecleo{"dia31DeFebrero", QDate(2024, 2, 10), QDateTimeEdit::DaySection, "31", QDate(2024, 2, 10),
           "'2024/02/31' no es una fecha válido para el campo Fecha"},
    Tecleo{"dia45", QDate(2024, 12, 24), QDateTimeEdit::DaySection, "45", QDate(2024, 12, 24),
           "'2024/12/45' no es una fecha válido para el campo Fecha"},
    Tecleo{"mes13", QDate(2024, 12, 24), QDateTimeEdit::MonthSection, "13", QDate(2024, 12, 24),
           "'2024/13/24' no es una fecha válido para el campo Fecha"}),
    [](const auto& info) { return std::string(info.param.name); });

QCalendarWidget* openCalendar()
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->findChild<QCalendarWidget*>() : nullptr;
}

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

class CalendarioConTeclas : public Fecha, public ::testing::WithParamInterface<QKeyCombination> {};

TEST_P(CalendarioConTeclas, SeAbreConLaTeclaYEnterTomaElDia)
{
    const LocaleScope colombia(QLocale(QLocale::Spanish, QLocale::Colombia));
    start(QDate(2024, 12, 24));
    press(GetParam().key(), GetParam().keyboardModifiers());

    QCalendarWidget* calendar = openCalendar();
    ASSERT_NE(calendar, nullptr) << "the key drops the calendar down";
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 12, 24));
    EXPECT_EQ(stored(), QDate(2024, 12, 24)) << "opening changes nothing";
    const auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text().toStdString(), "diciembre");
    EXPECT_TRUE(calendar->isAncestorOf(QApplication::focusWidget()));

    press(Qt::Key_Right);
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(stored(), QDate(2025, 1, 1));
    EXPECT_EQ(fecha->text(), QStringLiteral("2025/01/01"));
    EXPECT_TRUE(fecha->hasFocus());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(escapes, 0);
}

INSTANTIATE_TEST_SUITE_P(Teclas, CalendarioConTeclas,
                         ::testing::Values(QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)),
                         [](const auto& info) { return info.param.key() == Qt::Key_F4 ? "F4" : "AltAbajo"; });

TEST_F(Fecha, EscCierraElCalendarioSinTocarElCampoNiLaVentana)
{
    start(QDate(2024, 12, 24));
    press(Qt::Key_F4);
    ASSERT_NE(openCalendar(), nullptr);
    press(Qt::Key_Right);
    press(Qt::Key_Escape);

    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(stored(), QDate(2024, 12, 24));
    EXPECT_EQ(fecha->text(), QStringLiteral("2024/12/24"));
    EXPECT_EQ(tasas.state(), State::Browse);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(escapes, 0);
    EXPECT_TRUE(fecha->hasFocus());

    press(Qt::Key_Escape); // with the calendar closed, Esc is the window's again
    EXPECT_EQ(escapes, 1);
}

TEST_F(Fecha, ElClicEnLaFlechaAbreElMismoCalendario)
{
    start(QDate(2024, 12, 24));
    QTest::mouseClick(fecha, Qt::LeftButton, {}, QPoint(fecha->width() - 4, fecha->height() / 2));
    QCalendarWidget* calendar = openCalendar();
    ASSERT_NE(calendar, nullptr);
    press(Qt::Key_Left);
    EXPECT_EQ(stored(), QDate(2024, 12, 24)) << "moving in the calendar is not picking";
    press(Qt::Key_Return);
    EXPECT_EQ(stored(), QDate(2024, 12, 23));
}

} // namespace
