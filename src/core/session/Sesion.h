#pragma once
// Who works, where, for which company and how the workstation shows values:
// what the sign-in learnt, filled once when the user is signed in and fixed
// from then on. Every window reads it through Contexto, which hands it out
// const, so a print format or a report never needs the main window.

#include "platform/amount/AmountFormat.h"

#include <QImage>
#include <QString>

#include <functional>

class QPrinter;

namespace core {

struct Sesion {
    QString modulo;                // "COMPRAS"
    QString usuario;               // the launcher's user code, also the database user
    QString nombre_usuario;        // USUA_NOMBRE in the shared database
    bool es_administrador = false; // USUA_ADMIN = "S"
    int sucursal = 0;              // the user's SUCU_ID in the company; 0: no branch
    QString nombre_sucursal;       // SUCU_NOMBRE of that branch

    // The company row of the shared database: what documents print as their header.
    QString nombre_compania;
    QString direccion_compania;
    QString telefonos_compania;
    QString nit_compania;
    QString encabezado_compania;
    QImage logo_compania;

    // Settings read once at sign-in.
    int redondeo_precios = 0;         // "REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS"
    int duracion_busquedas = 1500;    // ms before a grid's incremental search starts over
    QString color_ventana;            // "COLOR VENTANA PRINCIPAL" as configured

    QString carpeta_datos;            // the database location of the command line, may be empty
    QString separador = QStringLiteral("/"); // joins the parts of file and database paths
    NumberSeparators separadores;     // the workstation's decimal and group characters

    // The printer the clerk set up with "&Configurar impresora"; the main
    // window owns it and creates it the first time it is asked for. Empty
    // without a main window.
    std::function<QPrinter&()> impresora;
};

} // namespace core
