#pragma once
// The command line the suite's main module launches us with:
// ENTRADA <user> <company> <scrambled password> [<database location>].

#include <QString>
#include <QStringList>

#include <optional>

namespace signin {

struct LineaComandos {
    QString marcador;           // must be exactly "ENTRADA"
    QString usuario;
    QString compania;
    QString claveCifrada;
    std::optional<QString> ubicacion; // argument 5, when given

    static LineaComandos desde(const QStringList& argumentos); // without the program name
    bool marcadorValido() const { return marcador == QLatin1String("ENTRADA"); }
    // A company code names a folder: three letters or digits and nothing else.
    bool companiaValida() const;
};

} // namespace signin
