#include "accounting/ListaEleccion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ListaEleccion::ListaEleccion(Contexto& contexto, const QString& titulo, const QString& columna, std::vector<Fila> filas,
                             QSize tamano)
    : Ventana(contexto, titulo, tamano, widgets::Placement::Centred), filas_(std::move(filas))
{
    setObjectName(QStringLiteral("ListaEleccion"));
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    for (const auto& [id, nombre] : filas_)
        Lista->addItem(nombre);
    if (!filas_.empty())
        Lista->setCurrentRow(0);
    connect(Lista, &QListWidget::itemDoubleClicked, this, [this] { acepte(); });
    connect(Lista, &QListWidget::itemActivated, this, [this] { acepte(); });
    auto* titulo_columna = new QLabel(columna, this);
    titulo_columna->setBuddy(Lista);
    auto* botones = new QHBoxLayout;
    botones->addWidget(addKeyButton(QStringLiteral("F2:Aceptar"), QKeyCombination(Qt::Key_F2), [this] { acepte(); }));
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("Esc:Cancelar"), QKeyCombination(Qt::Key_Escape),
                                    [this] { done(widgets::ModalResult::Cancel); }));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo_columna);
    todo->addWidget(Lista, 1);
    todo->addLayout(botones);
    setFirstField(Lista);
}

void ListaEleccion::acepte()
{
    const int fila = Lista->currentRow();
    if (fila < 0 || fila >= static_cast<int>(filas_.size()))
        return;
    elegida_ = filas_[static_cast<size_t>(fila)].first;
    done(widgets::ModalResult::Ok);
}

std::optional<int> ListaEleccion::elija(Contexto& contexto, const QString& titulo, const QString& columna,
                                        std::vector<Fila> filas, QSize tamano, QWidget* desde)
{
    auto* lista = new ListaEleccion(contexto, titulo, columna, std::move(filas), tamano);
    std::optional<int> elegida;
    connect(lista, &ListaEleccion::finished, lista, [lista, &elegida](widgets::ModalResult r) {
        if (r == widgets::ModalResult::Ok)
            elegida = lista->elegida();
    });
    lista->execModal(desde);
    return elegida;
}
