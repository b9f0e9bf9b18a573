#pragma once
// The articles data module: the connection to the stock-query company, when
// the configuration names one, and the stock window's slots.

#include "platform/db/Database.h"
#include "platform/handover/Slot.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

class TfdmArt : public QObject {
    Q_OBJECT
public:
    explicit TfdmArt(QObject* parent = nullptr) : QObject(parent) {}

    // Another company's database whose stock the stock window shows too.
    std::optional<db::Database> segunda_compania;

    handover::Slot<QString> bodega_existencias;
    handover::Slot<QString> lote_existencias;
    handover::Slot<QDate> vence_existencias;
};
