#pragma once
// A parsed XML document held as a small tree, read with limits so that a
// hostile file cannot exhaust the workstation: total size, nesting depth and
// element count. A DTD is refused outright, so no entity is ever expanded or
// fetched. Elements are matched by namespace URI and local name, never by
// the prefix a sender happened to choose.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <stdexcept>
#include <vector>

namespace factura_electronica {

// A reading failure whose message a clerk can read.
class ErrorLectura : public std::runtime_error {
public:
    explicit ErrorLectura(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

struct LimitesXml {
    qsizetype bytes = 16 * 1024 * 1024;
    int profundidad = 64;
    int elementos = 500'000;
};

struct NodoXml {
    QString uri;
    QString nombre;
    QString texto;  // only the element's own text (CDATA included), untrimmed
    std::vector<std::pair<QString, QString>> atributos; // local name, value
    std::vector<NodoXml> hijos;

    // Paths are written with our own aliases for the UBL namespaces
    // ("cac:Party/cbc:ID"); see ArbolXml.cpp for the table.
    const NodoXml* busque(QStringView ruta) const;
    std::vector<const NodoXml*> todos(QStringView ruta) const;
    QString texto_de(QStringView ruta) const; // trimmed; empty when absent
    QString atributo(QStringView nombre) const;
    bool es(QStringView uri_buscada, QStringView nombre_buscado) const
    {
        return nombre == nombre_buscado && uri == uri_buscada;
    }
};

// Parses text (bytes in the encoding they declare, or a QString already
// decoded). Throws ErrorLectura.
NodoXml lea_xml(const QByteArray& contenido, const LimitesXml& limites = {});
NodoXml lea_xml(const QString& contenido, const LimitesXml& limites = {});

namespace ns {
inline constexpr auto cac = u"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
inline constexpr auto cbc = u"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";
inline constexpr auto invoice = u"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
inline constexpr auto credit_note = u"urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";
inline constexpr auto attached = u"urn:oasis:names:specification:ubl:schema:xsd:AttachedDocument-2";
inline constexpr auto application_response = u"urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2";
}

}
