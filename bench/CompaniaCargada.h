#pragma once
// A company loaded with benchmark data. Loading takes minutes, so the loaded
// company is kept beside the program and copied per run; delete the kept
// file when the company scripts change.

#include "platform/db/Database.h"
#include "platform/db/testing/TestDatabases.h"

#include <QString>

#include <functional>

// A writable copy, at `archivo` inside `carpeta`, of the company kept as
// `guardada` beside the program; `cargue` fills a new one the first time.
QString compania_cargada(const QString& guardada, db::testdb::ScratchFolder& carpeta, const QString& archivo,
                         const std::function<void(db::Database&)>& cargue);
