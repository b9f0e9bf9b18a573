#include "printing/engine/MotorImpresion.h"

#include "printing/engine/Valores.h"
#include "printing/engine/Vocabulario.h"

#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "core/errors/ServicioErrores.h"
#include "platform/amount/AmountFormat.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportError.h"

#include <QLocale>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <array>
#include <optional>

namespace impresion {

FormaMoneda FormaMoneda::del_sistema()
{
    const QLocale local;
    const QString simbolo = local.currencySymbol();
    if (simbolo.isEmpty())
        return {};
    // Where the system puts the symbol, seen on a sample.
    const QString muestra = local.toCurrencyString(1.0);
    const qsizetype primero = muestra.indexOf(u'1');
    if (primero < 0)
        return {QStringLiteral("$"), QString()};
    qsizetype ultimo = muestra.size() - 1;
    while (ultimo >= 0 && !muestra.at(ultimo).isDigit())
        --ultimo;
    return {muestra.left(primero), muestra.mid(ultimo + 1)};
}

Amount escala(double medida_pagina, int unidades_formato)
{
    // In integers, so that a tie such as 8.5 / 2000 = 0.00425 is a tie: the
    // paper's size in millionths of an inch over the units, in ten-thousandths.
    const std::int64_t millonesimas = std::llround(medida_pagina * 1e6);
    const std::int64_t divisor = std::int64_t(unidades_formato) * 100;
    std::int64_t cociente = millonesimas / divisor;
    const std::int64_t resto = millonesimas % divisor;
    if (2 * resto > divisor || (2 * resto == divisor && cociente % 2 != 0))
        ++cociente;
    return Amount::fromScaled(cociente);
}

namespace {

double comoDouble(Amount a) { return double(a.toLongDouble()); }

} // namespace

struct MotorImpresion::Estado {
    EntornoImpresion& entorno;
    const Formato& formato;
    const DocumentoImpresion& doc;

    report::PrintJob* job = nullptr;
    int impresora = -1;
    double hs = 0, vs = 0;
    int pagina = 1;
    int lineas = 0;
    int fila_comprobante = 1;
    const db::Row* fila = nullptr;        // the document row being printed
    const db::Row* asiento = nullptr;     // the voucher row being printed

    std::optional<db::Transaction> tr;
    std::optional<db::Statement> barras, obs, precio;
    std::optional<std::optional<db::Row>> auditoria;
    std::optional<std::optional<int>> lista_precios;
    std::optional<std::array<QString, 3>> sucursal;

    Estado(EntornoImpresion& en, const Formato& f, const DocumentoImpresion& d) : entorno(en), formato(f), doc(d) {}

    db::Transaction& transaccion()
    {
        if (!tr)
            tr.emplace(*entorno.dm.compania(), db::Transaction::Mode::ReadOnly);
        return *tr;
    }

    const db::Row& cabecera() const
    {
        static const db::Row vacia;
        return doc.filas.empty() ? vacia : doc.filas.front();
    }

    // --- fonts and rules ---------------------------------------------------

    void fuente(const QString& nombre, std::optional<int> tamano)
    {
        const QString f = nombre.isEmpty() ? formato.font : nombre;
        const std::optional<int> t = tamano ? tamano : formato.fsize;
        job->setFont(f.isEmpty() ? job->font().family : f, t ? *t : job->font().points);
    }

    void regla_texto(const DatoFormato& d, double x, double y, const QString& valor)
    {
        if (!d.largo || *d.largo <= 0)
            return;
        const int desde = std::max(d.ini, 1) - 1;
        const QString impreso = valor.mid(desde, *d.largo);
        if (!impreso.isEmpty())
            job->textLeft(x, y, impreso);
    }

    void regla_numero(const DatoFormato& d, double x, double y, std::optional<Amount> valor, bool dinero)
    {
        if (!valor)
            return;
        if (valor->isZero() && !entorno.opciones.valores_cero)
            return;
        bool ok = false;
        int decimales = d.formato.trimmed().toInt(&ok);
        if (!ok || decimales < 0)
            decimales = 2;
        decimales = std::min(decimales, 10);
        QString patron = QStringLiteral("#,##0");
        if (decimales > 0)
            patron += u'.' + QString(decimales, u'0');
        const NumberSeparators& sep = entorno.dm.sesion().separadores;
        QString texto = formatAmount(valor->isNegative() ? -*valor : *valor, patron, sep);
        if (dinero)
            texto = entorno.moneda.antes + texto + entorno.moneda.despues;
        if (valor->isNegative() && std::any_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
            texto.prepend(u'-');
        job->textRight(x, y, texto);
    }

    // --- values ----------------------------------------------------------------

    static const db::Value* columna(const db::Row* r, QStringView nombre)
    {
        if (!r || nombre.isEmpty())
            return nullptr;
        const int i = r->indexOf(nombre);
        return i < 0 ? nullptr : &(*r)[i];
    }

    std::optional<db::Row>& fila_auditoria()
    {
        if (!auditoria) {
            auditoria.emplace(db::queryOne(transaccion(),
                QStringLiteral("SELECT AUDI_FECHA, AUDI_HORA, AUDI_USUARIO FROM AUDITORIA WHERE TIDO_COD = :TIPO "
                               "AND AUDI_OPER = 'I' AND AUDI_IDDOC = :ID ORDER BY AUDI_ID DESC"),
                {{QStringLiteral("TIPO"), doc.tipo}, {QStringLiteral("ID"), doc.identificador}}));
        }
        return *auditoria;
    }

    QString de_auditoria(int i)
    {
        const auto& a = fila_auditoria();
        if (!a)
            return {};
        const db::Value& v = (*a)[i];
        if (v.kind() == db::Value::Kind::Time)
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        return texto(v);
    }

    QString de_compania(int i)
    {
        const core::Sesion& s = entorno.dm.sesion();
        if (s.sucursal == 0) {
            const QString* valores[] = {&s.nombre_compania, &s.direccion_compania, &s.telefonos_compania};
            return *valores[i];
        }
        if (!sucursal) {
            const auto r = db::queryOne(transaccion(),
                QStringLiteral("SELECT SUCU_NOMBRE, SUCU_DIRECCION, SUCU_TELEFONOS FROM SUCURSALES WHERE SUCU_ID = :ID"),
                {{QStringLiteral("ID"), s.sucursal}});
            sucursal.emplace();
            if (r)
                for (int k = 0; k < 3; ++k)
                    (*sucursal)[size_t(k)] = texto((*r)[k]);
        }
        return (*sucursal)[size_t(i)];
    }

    std::optional<db::Row> consulte(std::optional<db::Statement>& st, const QString& sql, const db::Bindings& valores)
    {
        if (!st)
            st.emplace(transaccion(), sql);
        st->clearBindings();
        st->bind(valores);
        if (!st->boundTextsFit())
            return std::nullopt;
        return st->execute(transaccion());
    }

    QString de_linea(QStringView nombre) const
    {
        const db::Value* v = columna(fila, nombre);
        return v ? texto(*v) : QString();
    }

    std::optional<int> lista_configurada()
    {
        if (!lista_precios) {
            bool ok = false;
            const int n = entorno.dm.configuracion(QStringLiteral("COMPRAS"), QStringLiteral("DOCUMENTOS"),
                QStringLiteral("CODIGO DE LISTA DE PRECIOS A IMPRIMIR EN DOCUMENTOS")).trimmed().toInt(&ok);
            lista_precios.emplace(ok ? std::optional<int>(n) : std::nullopt);
        }
        return *lista_precios;
    }

    // Prints the value the item names, from `origen` (the header row, the
    // line's row or the voucher's row).
    void imprima_dato(const DatoFormato& d, Seccion seccion, const db::Row* origen, double x, double y)
    {
        const Termino* t = busque_termino(d.dato, seccion, doc.letra);
        if (!t)
            return;
        fuente(d.font, d.fsize);
        const db::Value* v = columna(origen, t->columna);
        switch (t->clase) {
        case Clase::Texto:
            regla_texto(d, x, y, v ? texto(*v) : QString());
            return;
        case Clase::Dinero:
        case Clase::Numero:
            regla_numero(d, x, y, v ? monto(*v) : std::nullopt, t->clase == Clase::Dinero);
            return;
        case Clase::Fecha: {
            const QDate f = v ? fecha(*v) : QDate();
            regla_texto(d, x, y, f.isValid() ? f.toString(QStringLiteral("yyyy/MM/dd")) : QString());
            return;
        }
        case Clase::FechaLetras: {
            const QDate f = v ? fecha(*v) : QDate();
            regla_texto(d, x, y, f.isValid() ? QLocale().toString(f, QStringLiteral("dddd, MMMM d, yyyy")) : QString());
            return;
        }
        case Clase::Letras: {
            const std::optional<Amount> m = v ? monto(*v) : std::nullopt;
            regla_texto(d, x, y, m ? entorno.dm.numero_a_letras(*m) : QString());
            return;
        }
        case Clase::SinImpuestos: {
            const auto sub = columna(origen, u"SUBTOTAL");
            const auto con = columna(origen, u"TOTCONSUMO");
            std::optional<Amount> s = sub ? monto(*sub) : std::nullopt;
            if (s && con)
                s = *s - monto(*con).value_or(Amount());
            regla_numero(d, x, y, s, true);
            return;
        }
        case Clase::UsuarioNombre: regla_texto(d, x, y, entorno.dm.sesion().nombre_usuario); return;
        case Clase::UsuarioCodigo: regla_texto(d, x, y, entorno.dm.sesion().usuario); return;
        case Clase::Pagina: regla_texto(d, x, y, QString::number(pagina)); return;
        case Clase::AuditoriaFecha: regla_texto(d, x, y, de_auditoria(0)); return;
        case Clase::AuditoriaHora: regla_texto(d, x, y, de_auditoria(1)); return;
        case Clase::AuditoriaUsuario: regla_texto(d, x, y, de_auditoria(2)); return;
        case Clase::CompaniaNombre: regla_texto(d, x, y, de_compania(0)); return;
        case Clase::CompaniaDireccion: regla_texto(d, x, y, de_compania(1)); return;
        case Clase::CompaniaTelefonos: regla_texto(d, x, y, de_compania(2)); return;
        case Clase::CompaniaNit: regla_texto(d, x, y, entorno.dm.sesion().nit_compania); return;
        case Clase::CompaniaEncabezado: regla_texto(d, x, y, entorno.dm.sesion().encabezado_compania); return;
        case Clase::Logo: {
            const QImage& logo = entorno.dm.sesion().logo_compania;
            const double k = d.largo.value_or(0);
            if (!logo.isNull() && k > 0)
                job->bitmap(x, y, logo, k * hs, k * vs);
            return;
        }
        case Clase::Barras: {
            const auto r = consulte(barras,
                QStringLiteral("SELECT FIRST 1 COBA_COD FROM BARRAS_ARTICULO WHERE COBA_ACTIVO = 'S' "
                               "AND ARTI_COD = :ARTI AND COBA_UNIDAD = :UNIDAD"),
                {{QStringLiteral("ARTI"), de_linea(u"ARTICULO")}, {QStringLiteral("UNIDAD"), de_linea(u"UNIDAD")}});
            if (r)
                regla_texto(d, x, y, texto((*r)[0]));
            return;
        }
        case Clase::DescAdicional: {
            const auto r = consulte(obs, QStringLiteral("SELECT ARTI_OBS FROM ARTICULO WHERE ARTI_COD = :ARTI"),
                                    {{QStringLiteral("ARTI"), de_linea(u"ARTICULO")}});
            if (r)
                regla_texto(d, x, y, texto((*r)[0]));
            return;
        }
        case Clase::PrecioVenta: {
            const std::optional<int> lista = lista_configurada();
            if (!lista)
                return;
            const auto r = consulte(precio,
                QStringLiteral("SELECT PRAR_FIJO FROM PRECIOS_ARTICULO WHERE ARTI_COD = :ARTI AND LIPR_COD = :LISTA"),
                {{QStringLiteral("ARTI"), de_linea(u"ARTICULO")}, {QStringLiteral("LISTA"), *lista}});
            if (r)
                regla_numero(d, x, y, monto((*r)[0]), true);
            return;
        }
        case Clase::Observaciones: {
            const QString o = v ? texto(*v) : QString();
            if (doc.letra != u'O') {
                regla_texto(d, x, y, o);
                return;
            }
            if (o.trimmed().isEmpty())
                return;
            const int ancho = d.largo.value_or(0);
            const double derecha = ancho > 0 ? x + ancho * hs : job->pageWidth();
            job->richText(x, y, derecha, o);
            return;
        }
        }
    }

    // --- passes and sections -----------------------------------------------------

    void pase(bool cierre)
    {
        if (!cierre && doc.anulado) {
            if (!entorno.sello_anulado.isNull()) {
                job->bitmap(1.0, 1.0, entorno.sello_anulado, 1.0, 1.0);
            } else {
                // Without the stamp's picture the page still says so.
                job->setFont(job->font().family, 36);
                job->textLeft(1.0, 1.0, QStringLiteral("ANULADO"));
            }
        }
        job->setPen(2);
        const double corrimiento = double(formato.entrelinea) * lineas * vs;
        for (const LineaFormato& l : formato.lineas) {
            if (l.liquida != cierre || l.tipo == u'T')
                continue;
            const double x = l.posx * hs, y = l.posy * vs + corrimiento;
            const double lx = l.x * hs, ly = l.y * vs;
            if (l.tipo == u'L') {
                job->line(x, y, x + lx, y + ly);
            } else if (l.tipo == u'C') {
                job->box(x, y, x + lx, y + ly);
            } else if (l.tipo == u'G' && !l.imagen.isEmpty()) {
                try {
                    job->bitmap(x, y, l.imagen, lx, ly);
                } catch (const report::Error&) {
                    // A picture the format cannot show leaves its place empty.
                }
            }
        }
        for (const LineaFormato& l : formato.lineas) {
            if (l.liquida != cierre || l.tipo != u'T')
                continue;
            fuente(l.font, l.fsize);
            job->textLeft(l.posx * hs, l.posy * vs + corrimiento, l.cadena);
        }
        for (const DatoFormato& d : formato.datos) {
            if (!d.imprime || d.repite || d.liquida != cierre)
                continue;
            const double y = d.posy * vs + (d.posyvar ? corrimiento : 0.0);
            imprima_dato(d, Seccion::Encabezado, &cabecera(), d.posx * hs, y);
        }
    }

    void pagina_nueva()
    {
        job->newPage();
        ++pagina;
        lineas = 0;
        pase(false);
    }

    void seccion_lineas()
    {
        lineas = 0;
        const int cabe = formato.nroitems.value_or(0);
        for (size_t i = 0; i < doc.filas.size();) {
            if (lineas < cabe) {
                fila = &doc.filas[i];
                for (const DatoFormato& d : formato.datos) {
                    if (!d.imprime || !d.repite || d.liquida)
                        continue;
                    imprima_dato(d, Seccion::Linea, fila, d.posx * hs,
                                 (d.posy + double(formato.entrelinea) * lineas) * vs);
                }
                ++i;
                ++lineas;
            } else if (formato.paginas && cabe > 0) {
                pagina_nueva();
            } else {
                break;
            }
        }
        fila = nullptr;
    }

    void seccion_comprobante()
    {
        fila_comprobante = 1;
        const int cabe = formato.nroitems.value_or(0);
        for (size_t i = 0; i < doc.comprobante.size();) {
            if (fila_comprobante < cabe) {
                asiento = &doc.comprobante[i];
                for (const DatoFormato& d : formato.datos) {
                    if (!d.imprime || !d.repite || d.liquida)
                        continue;
                    imprima_dato(d, Seccion::Comprobante, asiento, d.posx * hs,
                                 (d.posy + double(formato.entrelinea) * fila_comprobante) * vs);
                }
                ++fila_comprobante;
                ++i;
            } else if (formato.paginas && cabe > 1) {
                pagina_nueva();
                fila_comprobante = 1;
            } else {
                break;
            }
        }
        asiento = nullptr;
    }
};

MotorImpresion::MotorImpresion(EntornoImpresion& entorno, const Formato& formato, const DocumentoImpresion& documento)
    : e_(std::make_unique<Estado>(entorno, formato, documento))
{
}

MotorImpresion::~MotorImpresion() = default;

void MotorImpresion::prepare(report::PrintJob& job)
{
    job.resetPageState();
    const Formato& f = e_->formato;
    if (!f.impresora.isEmpty() && !e_->entorno.vista_previa) {
        const QString nombre = e_->entorno.dm.errores().nombre_impresora(f.impresora);
        if (!nombre.isEmpty())
            job.setPrinterIndex(int(QPrinterInfo::availablePrinterNames().indexOf(nombre)));
    }
    e_->impresora = job.printerIndex();
    {
    }
    if (f.papel_ancho && f.papel_alto && f.papel_ancho->sign() > 0 && f.papel_alto->sign() > 0)
        job.setCustomPaper(comoDouble(*f.papel_ancho), comoDouble(*f.papel_alto));
    job.setTitle(e_->doc.titulo);
}

void MotorImpresion::componga(report::PrintJob& job)
{
    Estado& e = *e_;
    e.job = &job;
    e.pagina = 1;
    e.lineas = 0;
    e.fila_comprobante = 1;
    e.hs = comoDouble(escala(job.pageWidth(), 1500));
    e.vs = comoDouble(escala(job.pageHeight(), 2000));
    e.pase(false);
    e.seccion_lineas();
    if (e.doc.con_comprobante)
        e.seccion_comprobante();
    e.pase(true);
    e.barras.reset();
    e.obs.reset();
    e.precio.reset();
    e.tr.reset();
    e.job = nullptr;
}

int MotorImpresion::impresora() const { return e_->impresora; }

report::Document MotorImpresion::imprima()
{
    report::PrintJob job;
    job.setPreparation([this](report::PrintJob& j) { prepare(j); });
    job.setOutput([this](report::PrintJob& j) { componga(j); });
    return job.run();
}

} // namespace impresion
