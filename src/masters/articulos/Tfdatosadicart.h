#pragma once
// "Datos adicionales artículo": the article's description, weight and
// measures, its additional description and its picture, loaded from a file
// (a file that is not a picture is refused). F2 stores and closes; a
// refused or failed save keeps the window open.

#include "core/windows/Ventana.h"

#include <QString>

namespace dataset { class RecordSet; }
namespace editors { class FieldImage; }

class Tfdatosadicart : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfdatosadicart(Contexto& contexto);

    dataset::RecordSet* CArticulo = nullptr;
    editors::FieldImage* Foto = nullptr;

private:
    bool grabe();
    void cancele();

    QString articulo_;
};
