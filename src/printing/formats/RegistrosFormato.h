#pragma once
// The records the two format editing windows work on, without widgets: one
// format with its data items and drawing items nested in it, the purchasing
// document types, the counters that number new items and the values a new
// item starts with. Everything reaches the server in one apply.

#include "platform/dataset/RecordSet.h"

#include <QList>
#include <QObject>

struct Contexto;

class RegistrosFormato : public QObject {
    Q_OBJECT
public:
    explicit RegistrosFormato(Contexto& contexto, QObject* parent = nullptr);

    dataset::RecordSet CFormato;
    dataset::RecordSet CDatos;
    dataset::RecordSet CLineas;
    dataset::RecordSet CTipos;

    QList<dataset::RecordSet*> conjuntos();

    // An empty format in insert state; the counters start at 0.
    void abra_nuevo();
    // The stored format in edit state, the counters at its highest item
    // numbers; false when it does not exist.
    bool abra(int tipo, const QString& prefijo);

    int ultimo_dato() const { return ultimoDato_; }
    int ultima_linea() const { return ultimaLinea_; }

    // Posts what is being edited and applies the format with its items;
    // false when the server refused (the error handler has said why and the
    // changes stay pending).
    bool grabe();
    void descarte();

private:
    int maximo(const QString& sql, int tipo, const QString& prefijo) const;

    Contexto& c_;
    int ultimoDato_ = 0;
    int ultimaLinea_ = 0;
};
