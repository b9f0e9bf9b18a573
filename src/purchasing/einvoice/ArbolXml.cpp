#include "purchasing/einvoice/ArbolXml.h"

#include <QXmlStreamReader>

#include <optional>
#include <unordered_set>

namespace factura_electronica {

namespace {

QStringView uri_de_alias(QStringView alias)
{
    if (alias == u"cac")
        return ns::cac;
    if (alias == u"cbc")
        return ns::cbc;
    throw std::logic_error("alias de espacio de nombres desconocido");
}

bool coincide(const NodoXml& nodo, QStringView paso)
{
    const qsizetype dos_puntos = paso.indexOf(u':');
    return nodo.es(uri_de_alias(paso.left(dos_puntos)), paso.mid(dos_puntos + 1));
}

void recorra(const NodoXml& nodo, QStringView ruta, std::vector<const NodoXml*>& encontrados, bool solo_primero)
{
    const qsizetype barra = ruta.indexOf(u'/');
    const QStringView paso = barra < 0 ? ruta : ruta.left(barra);
    for (const NodoXml& hijo : nodo.hijos) {
        if (!coincide(hijo, paso))
            continue;
        if (barra < 0)
            encontrados.push_back(&hijo);
        else
            recorra(hijo, ruta.mid(barra + 1), encontrados, solo_primero);
        if (solo_primero && !encontrados.empty())
            return;
    }
}

class Lector {
public:
    Lector(QXmlStreamReader& xml, const LimitesXml& limites) : xml_(xml), limites_(limites)
    {
        xml_.setNamespaceProcessing(true);
        xml_.setEntityExpansionLimit(0);
    }

    NodoXml lea()
    {
        std::vector<NodoXml> pila;
        std::optional<NodoXml> raiz;
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                throw ErrorLectura(QStringLiteral(
                    "El archivo declara un DTD o entidades; por seguridad no se lee (una factura electrónica no los usa)."));
            case QXmlStreamReader::StartElement:
                if (static_cast<int>(pila.size()) >= limites_.profundidad)
                    throw ErrorLectura(QStringLiteral("El archivo anida más de %1 niveles de elementos: no se lee.")
                                           .arg(limites_.profundidad));
                if (++elementos_ > limites_.elementos)
                    throw ErrorLectura(QStringLiteral("El archivo tiene más de %1 elementos: no se lee.")
                                           .arg(limites_.elementos));
                pila.push_back(nodo_abierto());
                break;
            case QXmlStreamReader::Characters:
                if (!pila.empty() && !xml_.isWhitespace())
                    pila.back().texto += xml_.text();
                break;
            case QXmlStreamReader::EndElement: {
                NodoXml cerrado = std::move(pila.back());
                pila.pop_back();
                if (pila.empty())
                    raiz = std::move(cerrado);
                else
                    pila.back().hijos.push_back(std::move(cerrado));
                break;
            }
            default:
                break;
            }
        }
        if (xml_.hasError())
            throw ErrorLectura(QStringLiteral("El archivo no es un XML bien formado (línea %1: %2).")
                                   .arg(xml_.lineNumber())
                                   .arg(xml_.errorString()));
        if (!raiz)
            throw ErrorLectura(QStringLiteral("El archivo no es un XML bien formado: no tiene elementos."));
        return std::move(*raiz);
    }

private:
    NodoXml nodo_abierto()
    {
        NodoXml nodo;
        nodo.uri = compartida(uris_, xml_.namespaceUri());
        nodo.nombre = compartida(nombres_, xml_.name());
        for (const QXmlStreamAttribute& a : xml_.attributes())
            nodo.atributos.emplace_back(a.name().toString(), a.value().toString());
        return nodo;
    }

    // A document repeats a few namespaces and names over and over: each is
    // one shared string, not one copy a node.
    struct Picadillo {
        using is_transparent = void;
        size_t operator()(QStringView v) const { return qHash(v); }
    };
    struct Igual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a == b; }
    };
    using Vistas = std::unordered_set<QString, Picadillo, Igual>;

    static QString compartida(Vistas& vistas, QStringView texto)
    {
        if (const auto hallada = vistas.find(texto); hallada != vistas.end())
            return *hallada;
        QString nueva = texto.toString();
        if (vistas.size() < 4096) // a file of made-up names gets no table of them
            vistas.insert(nueva);
        return nueva;
    }

    QXmlStreamReader& xml_;
    const LimitesXml& limites_;
    Vistas uris_;
    Vistas nombres_;
    int elementos_ = 0;
};

void revise_tamano(qsizetype tamano, const LimitesXml& limites)
{
    if (tamano > limites.bytes)
        throw ErrorLectura(QStringLiteral("El archivo pasa de %1 MB: no se lee.").arg(limites.bytes / (1024 * 1024)));
}

}

const NodoXml* NodoXml::busque(QStringView ruta) const
{
    std::vector<const NodoXml*> encontrados;
    recorra(*this, ruta, encontrados, true);
    return encontrados.empty() ? nullptr : encontrados.front();
}

std::vector<const NodoXml*> NodoXml::todos(QStringView ruta) const
{
    std::vector<const NodoXml*> encontrados;
    recorra(*this, ruta, encontrados, false);
    return encontrados;
}

QString NodoXml::texto_de(QStringView ruta) const
{
    const NodoXml* nodo = busque(ruta);
    return nodo ? nodo->texto.trimmed() : QString();
}

QString NodoXml::atributo(QStringView nombre_buscado) const
{
    for (const auto& [clave, valor] : atributos)
        if (clave == nombre_buscado)
            return valor.trimmed();
    return {};
}

NodoXml lea_xml(const QByteArray& contenido, const LimitesXml& limites)
{
    revise_tamano(contenido.size(), limites);
    QXmlStreamReader xml(contenido);
    return Lector(xml, limites).lea();
}

NodoXml lea_xml(const QString& contenido, const LimitesXml& limites)
{
    revise_tamano(contenido.size(), limites);
    QXmlStreamReader xml(contenido);
    return Lector(xml, limites).lea();
}

}
