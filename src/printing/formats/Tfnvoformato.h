#pragma once
// A new print format: the document type of the purchasing module and one
// of its prefixes that has no format yet, the header values and both item
// lists, stored together by F2.

#include "printing/formats/EdicionFormato.h"

class Tfnvoformato : public EdicionFormato {
    Q_OBJECT
public:
    explicit Tfnvoformato(Contexto& contexto);

    static QString sin_prefijos() { return QStringLiteral("Debe crear antes los prefijos para el tipo de documento."); }
    static QString ya_existe()
    {
        return QStringLiteral("Ya existe un formato para ese documento. Use la opción de modificar.");
    }

private:
    void al_cambiar_tipo();
    void al_cambiar_prefijo();

    Contexto& c_;
    bool revisando_ = false;
};
