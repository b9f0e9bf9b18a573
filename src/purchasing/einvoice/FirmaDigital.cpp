#include "purchasing/einvoice/FirmaDigital.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <memory>
#include <mutex>

namespace factura_electronica {

namespace {

thread_local QString ultimo_error;

void recoja_error(const char*, int, const char*, const char* objeto, const char* sujeto, int razon, const char* mensaje)
{
    if (!ultimo_error.isEmpty())
        return;
    ultimo_error = QStringLiteral("%1 %2 (%3) %4")
                       .arg(QString::fromUtf8(objeto ? objeto : ""), QString::fromUtf8(sujeto ? sujeto : ""))
                       .arg(razon)
                       .arg(QString::fromUtf8(mensaje ? mensaje : ""))
                       .simplified();
}

void calle_libxml(void*, const char*, ...) {}

bool inicie()
{
    static std::once_flag una_vez;
    static bool lista = false;
    std::call_once(una_vez, [] {
        xmlInitParser();
        xmlSetGenericErrorFunc(nullptr, calle_libxml);
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1)
            return;
        if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            return;
        xmlSecErrorsSetCallback(recoja_error);
        lista = true;
    });
    return lista;
}

ResultadoFirma invalida(QString motivo)
{
    return ResultadoFirma{ResultadoFirma::Estado::invalida, std::move(motivo)};
}

struct LibereDocumento {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct LibereGestor {
    void operator()(xmlSecKeysMngr* g) const { xmlSecKeysMngrDestroy(g); }
};
struct LibereContexto {
    void operator()(xmlSecDSigCtx* c) const { xmlSecDSigCtxDestroy(c); }
};

// Preparing a keys manager reads the system's certificate bundle; the
// signatures' keys come from the certificates the documents carry, so one
// manager a thread serves every verification.
xmlSecKeysMngr* gestor_de_claves()
{
    thread_local std::unique_ptr<xmlSecKeysMngr, LibereGestor> gestor = [] {
        std::unique_ptr<xmlSecKeysMngr, LibereGestor> nuevo(xmlSecKeysMngrCreate());
        if (nuevo && xmlSecCryptoAppDefaultKeysMngrInit(nuevo.get()) < 0)
            nuevo.reset();
        return nuevo;
    }();
    return gestor.get();
}

bool permita_transformaciones(xmlSecDSigCtx& ctx)
{
    const xmlSecTransformId canonicas[] = {
        xmlSecTransformInclC14NId,   xmlSecTransformInclC14NWithCommentsId, xmlSecTransformInclC14N11Id,
        xmlSecTransformExclC14NId,   xmlSecTransformExclC14NWithCommentsId,
    };
    const xmlSecTransformId resumenes[] = {xmlSecTransformSha1Id, xmlSecTransformSha256Id, xmlSecTransformSha384Id,
                                           xmlSecTransformSha512Id};
    const xmlSecTransformId firmas[] = {xmlSecTransformRsaSha1Id, xmlSecTransformRsaSha256Id,
                                        xmlSecTransformRsaSha384Id, xmlSecTransformRsaSha512Id};
    bool bien = xmlSecDSigCtxEnableReferenceTransform(&ctx, xmlSecTransformEnvelopedId) >= 0;
    for (xmlSecTransformId t : canonicas)
        bien = bien && xmlSecDSigCtxEnableReferenceTransform(&ctx, t) >= 0 &&
               xmlSecDSigCtxEnableSignatureTransform(&ctx, t) >= 0;
    for (xmlSecTransformId t : resumenes)
        bien = bien && xmlSecDSigCtxEnableReferenceTransform(&ctx, t) >= 0;
    for (xmlSecTransformId t : firmas)
        bien = bien && xmlSecDSigCtxEnableSignatureTransform(&ctx, t) >= 0;
    return bien;
}

QString referencia_fallida(xmlSecDSigCtx& ctx)
{
    const xmlSecSize total = xmlSecPtrListGetSize(&ctx.signedInfoReferences);
    for (xmlSecSize i = 0; i < total; ++i) {
        auto* ref = static_cast<xmlSecDSigReferenceCtx*>(xmlSecPtrListGetItem(&ctx.signedInfoReferences, i));
        if (!ref || ref->status == xmlSecDSigStatusSucceeded)
            continue;
        const QString uri = QString::fromUtf8(reinterpret_cast<const char*>(ref->uri ? ref->uri : BAD_CAST ""));
        if (uri.isEmpty())
            return QStringLiteral("el documento cambió después de firmado (su huella no coincide)");
        return QStringLiteral("la parte firmada %1 cambió después de firmada (su huella no coincide)").arg(uri);
    }
    return {};
}

}

ResultadoFirma verifique_firma(const QByteArray& xml)
{
    if (!inicie())
        return invalida(QStringLiteral("no se pudo iniciar la verificación de firmas"));
    ultimo_error.clear();
    std::unique_ptr<xmlDoc, LibereDocumento> doc(
        xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "documento.xml", nullptr, XML_PARSE_NONET));
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return invalida(QStringLiteral("el documento firmado no es un XML legible"));
    if (doc->intSubset || doc->extSubset)
        return invalida(QStringLiteral("el documento declara un DTD"));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* firma = xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs);
    if (!firma)
        return ResultadoFirma{ResultadoFirma::Estado::sin_firma, QStringLiteral("no trae firma digital")};

    // XAdES points at its signed properties and key info by their Id.
    static const xmlChar* ids[] = {BAD_CAST "Id", BAD_CAST "ID", BAD_CAST "id", nullptr};
    xmlSecAddIDs(doc.get(), raiz, ids);

    xmlSecKeysMngr* gestor = gestor_de_claves();
    if (!gestor)
        return invalida(QStringLiteral("no se pudo preparar el gestor de claves"));
    std::unique_ptr<xmlSecDSigCtx, LibereContexto> ctx(xmlSecDSigCtxCreate(gestor));
    if (!ctx || !permita_transformaciones(*ctx))
        return invalida(QStringLiteral("no se pudo preparar la verificación"));
    ctx->enabledReferenceUris = static_cast<xmlSecTransformUriType>(xmlSecTransformUriTypeEmpty |
                                                                   xmlSecTransformUriTypeSameDocument);
    ctx->keyInfoReadCtx.retrievalMethodCtx.enabledUris = ctx->enabledReferenceUris;
    ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;

    if (xmlSecDSigCtxVerify(ctx.get(), firma) < 0) {
        const QString motivo = referencia_fallida(*ctx);
        if (!motivo.isEmpty())
            return invalida(motivo);
        return invalida(QStringLiteral("la firma no se pudo verificar (%1)")
                            .arg(ultimo_error.isEmpty() ? QStringLiteral("sin detalle") : ultimo_error.left(200)));
    }
    if (ctx->status == xmlSecDSigStatusSucceeded)
        return ResultadoFirma{ResultadoFirma::Estado::valida, {}};
    const QString motivo = referencia_fallida(*ctx);
    return invalida(motivo.isEmpty() ? QStringLiteral("el valor de la firma no corresponde al certificado que trae")
                                     : motivo);
}

}
