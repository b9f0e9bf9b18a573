#pragma once
// Many values written into a document's records in one go (a received
// file's lines): every rule listening to the fields runs as when typed,
// but the window's editors, grid, footers and navigator follow the records
// once, at the end, and the window is painted once. Nothing that only
// shows the records is asked to keep up with each field meanwhile.

#include <QPointer>

#include <initializer_list>
#include <vector>

class QWidget;
namespace dataset { class RecordSet; }

namespace documento {

class LlenadoEnBloque {
public:
    LlenadoEnBloque(QWidget* ventana, std::initializer_list<dataset::RecordSet*> registros);
    ~LlenadoEnBloque();
    LlenadoEnBloque(const LlenadoEnBloque&) = delete;
    LlenadoEnBloque& operator=(const LlenadoEnBloque&) = delete;

private:
    struct Seguido {
        QPointer<dataset::RecordSet> registros;
        bool callaba = false;
    };
    QPointer<QWidget> ventana_;
    bool pintaba_ = false;
    std::vector<Seguido> seguidos_;
};

} // namespace documento
