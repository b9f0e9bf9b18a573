#pragma once
// An account box: a line editor whose text is an account code of the chart.
// A text starting with "?" (on Enter or when the box is left) or a double
// click opens the accounts window as a picker, filtered by what was typed,
// and the choice comes back into the box. A code typed by hand is checked
// when the box is left; a refused code keeps the focus in the box.

#include <QObject>
#include <QString>

struct Contexto;
class QLineEdit;

class CajaCuenta : public QObject {
    Q_OBJECT
public:
    // The route of the accounts window opened as a picker.
    static QString ruta_picker() { return QStringLiteral("elige_cuenta"); }

    // Owned by the editor.
    CajaCuenta(Contexto& contexto, QLineEdit& caja);

    // Opens the picker with `filtro`; true when an account was chosen
    // (then it is in the box).
    bool elija(const QString& filtro);
    // The check of the current text: an empty box passes when it may be
    // empty; "?"-texts never pass.
    bool valide();
    void permita_vacia(bool si) { vacia_valida_ = si; }

signals:
    // A code entered the box, by the picker or typed and checked.
    void cuentaAceptada(const QString& cuenta);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void al_terminar();

    Contexto& contexto_;
    QLineEdit& caja_;
    QString ultima_valida_;
    bool vacia_valida_ = true;
    bool ocupada_ = false; // a picker or a message box is open
};

// Makes `caja` an account box (the object lives as long as the editor).
CajaCuenta* conecte_caja_cuenta(Contexto& contexto, QLineEdit& caja);
