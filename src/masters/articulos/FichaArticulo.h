#pragma once
// The article's own fields as the new-article and edit-article windows show
// them, bound to the window's article record set, with the lists they
// choose from: groups, the subgroups of the article's group, brands, VAT
// rates and states.

#include <QString>
#include <QWidget>

class Tfdm;
class QCheckBox;
namespace dataset { class RecordSet; }
namespace editors { class FieldCheckBox; class FieldLineEdit; class FieldLookupCombo; class FieldRadioGroup; }

class FichaArticulo : public QWidget {
    Q_OBJECT
public:
    // `cajaCodigo` takes the code's place when the window loads articles by
    // a box of its own; without it the code is an editor of the article.
    FichaArticulo(Tfdm& dm, dataset::RecordSet& articulo, QWidget* parent, QWidget* cajaCodigo = nullptr);

    dataset::RecordSet* CGrupos = nullptr;
    dataset::RecordSet* CSubgrupos = nullptr;
    dataset::RecordSet* CMarcas = nullptr;
    dataset::RecordSet* CTarifas = nullptr;
    dataset::RecordSet* CEstados = nullptr;

    editors::FieldLineEdit* codigo() const { return codigo_; }
    QWidget* primerCampo() const { return primero_; }
    editors::FieldRadioGroup* existencias() const { return existencias_; }
    editors::FieldLookupCombo* tarifa() const { return tarifa_; }

    // Reads the lists again (another window may have added to them).
    void refresque_listas();
    // The subgroups of the article's group.
    void siga_grupo();

signals:
    // The clerk asked for the VAT rates window (the button beside the rate).
    void pidaTarifas();

private:
    dataset::RecordSet& articulo_;
    editors::FieldLineEdit* codigo_ = nullptr;
    QWidget* primero_ = nullptr;
    editors::FieldRadioGroup* existencias_ = nullptr;
    editors::FieldLookupCombo* tarifa_ = nullptr;
};
