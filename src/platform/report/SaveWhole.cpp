#include "platform/report/SaveWhole.h"

#include "platform/report/ReportError.h"

#include <QSaveFile>

namespace report {

void saveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("No se pudo guardar el archivo %1: %2").arg(path, file.errorString()));
}

} // namespace report
