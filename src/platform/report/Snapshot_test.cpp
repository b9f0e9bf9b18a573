#include "platform/report/PagePainter.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportError.h"
#include "platform/report/Snapshot.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

using namespace report;

namespace {

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// Every kind of item, a picture shown on two pages.
Document fullDocument()
{
    PrintJob job;
    job.setTitle(QStringLiteral("Remisión proveedor No. RP01000007"));
    const QImage logo = picture(8, 6);
    job.setFont(QStringLiteral("DejaVu Sans"), 11);
    job.textLeft(1, 1, QStringLiteral("Señores"));
    job.textRight(7, 1, QStringLiteral("$ 1.234,50"));
    job.line(1, 2, 7, 2);
    job.box(1, 3, 2, 4);
    job.bitmap(3, 3, logo, 1.5, 0.5);
    job.richText(1, 5, 4, QStringLiteral("<b>Observaciones</b> de la remisión"));
    job.newPage();
    job.bitmap(3, 3, logo, 1, 1);
    return job.document();
}

// The smallest file: title "T", no pictures, one page with one line.
//   0 magic, 8 version, 10 width, 18 height, 26 title length, 30 title,
//   31 picture count, 35 page count, 39 item count, 43 kind, 44 from.x ...
QByteArray smallFile()
{
    PrintJob job;
    job.setTitle(QStringLiteral("T"));
    job.line(1, 1, 2, 2);
    return encodeSnapshot(job.document());
}

QByteArray patched(QByteArray bytes, qsizetype offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

QByteArray patchedDouble(QByteArray bytes, qsizetype offset, double value)
{
    quint64 raw;
    std::memcpy(&raw, &value, sizeof raw);
    qToLittleEndian(raw, bytes.data() + offset);
    return bytes;
}

QByteArray randomBytes(std::mt19937& random, int size)
{
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random() & 0xff);
    return bytes;
}

std::string refusal(const QByteArray& bytes)
{
    try {
        decodeSnapshot(bytes);
    } catch (const Error& refused) {
        return refused.message().toStdString();
    }
    return {};
}

QImage rendered(const Document& document, std::size_t page)
{
    QImage image(int(document.paperInches.width() * 30), int(document.paperInches.height() * 30), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(document.pages.at(page), painter, 30);
    return image;
}

} // namespace

TEST(Snapshot, ReopensTheSamePages)
{
    const Document original = fullDocument();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("remision.ndr"));
    saveSnapshot(original, path);
    const Document reopened = openSnapshot(path);

    EXPECT_EQ(reopened.title, original.title);
    EXPECT_EQ(reopened.paperInches, original.paperInches);
    ASSERT_EQ(reopened.pages.size(), original.pages.size());
    for (std::size_t page = 0; page < original.pages.size(); ++page) {
        ASSERT_EQ(reopened.pages[page].items.size(), original.pages[page].items.size());
        EXPECT_EQ(rendered(reopened, page), rendered(original, page)) << "page " << page + 1;
    }
    EXPECT_EQ(encodeSnapshot(reopened), encodeSnapshot(original)) << "nothing lost or added on the way";
}

TEST(Snapshot, DamagedFilesAreRefusedWithAMessage)
{
    const QByteArray small = smallFile();
    ASSERT_EQ(small.size(), 43 + 1 + 5 * 8);
    const QString damaged = QStringLiteral("El archivo de vista previa está dañado");
    QByteArray oversizedPicture;
    {
        QBuffer buffer(&oversizedPicture);
        buffer.open(QIODevice::WriteOnly);
        picture(13000, 1).save(&buffer, "PNG");
    }
    QByteArray withPicture = small.left(31) + QByteArray("\1\0\0\0", 4);
    withPicture += patched(QByteArray(4, '\0'), 0, quint32(oversizedPicture.size())) + oversizedPicture;
    withPicture += small.mid(35);
    std::mt19937 random(2024);

    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"empty", QByteArray(), QStringLiteral("El archivo no es una vista previa de reportes.")},
        {"garbled magic", QByteArray(small).replace(0, 2, "PK"), QStringLiteral("El archivo no es una vista previa de reportes.")},
        {"random bytes", randomBytes(random, 500), QStringLiteral("El archivo no es una vista previa de reportes.")},
        {"later version", QByteArray(small).replace(8, 2, QByteArray("\2\0", 2)),
         QStringLiteral("La vista previa fue guardada con la versión 2 del formato y este programa sólo abre la versión 1.")},
        {"random after magic", small.left(10) + randomBytes(random, 500), damaged},
        {"title length huge", patched(small, 26, 0xffffffffu), damaged + QStringLiteral(": longitud 4294967295 fuera de rango.")},
        {"picture count huge", patched(small, 31, 0x7fffffffu), damaged + QStringLiteral(": cantidad de imágenes 2147483647 fuera de rango.")},
        {"page count huge", patched(small, 35, 0xffffffffu), damaged + QStringLiteral(": cantidad de páginas 4294967295 fuera de rango.")},
        {"no pages", patched(small, 35, 0).left(39), damaged + QStringLiteral(": no tiene páginas.")},
        {"item count huge", patched(small, 39, 90000), damaged + QStringLiteral(": cantidad de elementos 90000 fuera de rango.")},
        {"unknown item", QByteArray(small).replace(43, 1, "\x09"), damaged + QStringLiteral(": elemento de página desconocido.")},
        {"position not a number", patchedDouble(small, 44, std::nan("")), damaged + QStringLiteral(": posición fuera de la página.")},
        {"position far away", patchedDouble(small, 52, 1e300), damaged + QStringLiteral(": posición fuera de la página.")},
        {"paper zero", patchedDouble(small, 10, 0), damaged + QStringLiteral(": tamaño de papel fuera de rango.")},
        {"trailing bytes", small + "x", damaged + QStringLiteral(": sobran datos al final.")},
        {"oversized picture", withPicture, damaged + QStringLiteral(": la imagen es demasiado grande (13000 x 1 puntos).")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(refusal(c.bytes).starts_with(c.message.toStdString()))
            << c.name << ": " << refusal(c.bytes);

    const QByteArray full = encodeSnapshot(fullDocument());
    for (qsizetype length = 0; length < full.size(); ++length)
        EXPECT_FALSE(refusal(full.left(length)).empty()) << "truncated at " << length;
}

TEST(Snapshot, RandomDamageNeverCrashes)
{
    const QByteArray valid = encodeSnapshot(fullDocument());
    std::mt19937 random(20);
    int opened = 0;
    for (int round = 0; round < 5000; ++round) {
        QByteArray bytes = valid;
        const int mutations = 1 + int(random() % 4);
        for (int m = 0; m < mutations; ++m) {
            const qsizetype at = qsizetype(random() % quint32(bytes.size()));
            switch (random() % 4) {
            case 0: bytes[at] = char(bytes[at] ^ (1 << (random() % 8))); break;
            case 1: bytes[at] = char(random()); break;
            case 2: bytes.truncate(at + 1); break;
            default:
                if (at + 4 <= bytes.size())
                    qToLittleEndian(quint32(random()), bytes.data() + at);
            }
        }
        try {
            const Document document = decodeSnapshot(bytes);
            ++opened;
            for (std::size_t page = 0; page < document.pages.size() && page < 3; ++page) {
                QImage image(40, 50, QImage::Format_RGB32);
                QPainter painter(&image);
                paint(document.pages[page], painter, 4);
            }
        } catch (const Error& refused) {
            EXPECT_FALSE(refused.message().isEmpty());
        }
    }
    EXPECT_GT(opened, 0) << "some mutations only touch text and must still open";
}

TEST(Snapshot, OversizedFileIsRefusedBeforeReading)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("grande.ndr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(maxSnapshotBytes + 1));
    file.close();
    try {
        openSnapshot(file.fileName());
        ADD_FAILURE() << "accepted";
    } catch (const Error& refused) {
        EXPECT_TRUE(refused.message().contains(QStringLiteral("demasiado grande"))) << refused.message().toStdString();
    }
}

TEST(Snapshot, PagesThatCouldNotBeReopenedAreNotSaved)
{
    Document farAway = fullDocument();
    farAway.pages[0].items.emplace_back(std::in_place_type<LineItem>, LineItem{{0, 0}, {std::nan(""), 1}, 1});
    Document noPages = fullDocument();
    noPages.pages.clear();
    Document nullPicture = fullDocument();
    nullPicture.pages[0].items.emplace_back(std::in_place_type<BitmapItem>, BitmapItem{{1, 1}, QImage(), 1, 1});

    const struct {
        const char* name;
        Document document;
        QString message;
    } cases[] = {
        {"position not a number", farAway, QStringLiteral("No se puede guardar la vista previa: posición fuera de la página.")},
        {"no pages", noPages, QStringLiteral("No se puede guardar la vista previa: 0 páginas.")},
        {"null picture", nullPicture, QStringLiteral("La imagen no es un mapa de bits válido.")},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".ndr"));
        try {
            saveSnapshot(c.document, path);
            ADD_FAILURE() << c.name << " saved";
        } catch (const Error& refused) {
            EXPECT_EQ(refused.message().toStdString(), c.message.toStdString()) << c.name;
        }
        EXPECT_FALSE(QFile::exists(path)) << c.name << ": nothing left behind";
    }
}
