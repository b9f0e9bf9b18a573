#pragma once
// Whether a signed UBL document is what its signer signed: its enveloped
// XML-DSig (XAdES) signature, RSA with SHA-256, checked with xmlsec over
// OpenSSL against the certificate it carries. The chain of that certificate
// up to a Colombian certification authority is not checked: the workstation
// holds none of their roots.

#include <QByteArray>
#include <QString>

namespace factura_electronica {

struct ResultadoFirma {
    enum class Estado { valida, invalida, sin_firma };
    Estado estado = Estado::sin_firma;
    QString motivo; // why it is invalid, in words for the clerk

    bool valida() const { return estado == Estado::valida; }
};

// The first ds:Signature in the document. Only same-document references and
// the usual canonicalisations are followed; nothing is fetched.
ResultadoFirma verifique_firma(const QByteArray& xml);

}
