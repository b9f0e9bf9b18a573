#pragma once
// "Artículos del inventario": the plain list of articles the accounting
// windows pick from, by code or description. Enter hands the code back in
// articulo_lista; F4 and F5 open a small card to change or add an article
// (the creating option), F3 deletes one (the deleting option).

#include "core/search/VentanaBusqueda.h"
#include "platform/db/Value.h"

#include <vector>

class Tfarticulos : public core::VentanaBusqueda {
    Q_OBJECT
public:
    explicit Tfarticulos(Contexto& contexto);

    static QString pregunta_borrar(const QString& codigo)
    {
        return QStringLiteral("Desea borrar definitivamente el artículo ") + codigo + QStringLiteral(" ?");
    }

protected:
    core::busqueda::Consulta consulta(const Criterio& criterio) const override;
    void entregue() override;
    void onActivated() override;

private:
    void elimine();
    void abra_ficha(bool nueva);
};

// The small card of one article of the list: code, description and unit.
class FichaArticuloLista : public core::Ventana {
    Q_OBJECT
public:
    // `codigo` empty: a new article.
    FichaArticuloLista(Contexto& contexto, const QString& codigo);

    dataset::RecordSet* CArticulo = nullptr;

private:
    void inicie();
    bool grabe();
    void deshaga();

    QString codigo_;
    std::vector<db::Value> inicial_;
};
