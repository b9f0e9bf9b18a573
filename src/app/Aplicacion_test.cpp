// The application object as the program creates it, before anything else.
#include "app/Aplicacion.h"

#include "platform/widgets/window/Skin.h"

#include <QStyle>

#include <gtest/gtest.h>

TEST(Aplicacion, NaceConSuTituloYLaPielDeInicio)
{
    int argc = 1;
    char programa[] = "compras";
    char* argv[] = {programa, nullptr};

    const Aplicacion app(argc, argv);

    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Compras Norvale"));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    const QPalette inicio = widgets::skinPalette(widgets::Skin{80, 0});
    for (const QPalette::ColorRole papel : {QPalette::Window, QPalette::Button, QPalette::Highlight})
        EXPECT_EQ(QApplication::palette().color(papel), inicio.color(papel)) << papel;
}
