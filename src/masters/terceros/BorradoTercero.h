#pragma once
// F3 of the supplier and third-party searches: the right to delete (a
// refusal closes the search), the question, and the third party deleted
// with its supplier row. Documents that name the NIT refuse it, and the
// shared handler says so.

namespace core { class VentanaBusqueda; }

// True when the third party of the current row was deleted.
bool borre_tercero_actual(core::VentanaBusqueda& busqueda);
