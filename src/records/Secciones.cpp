/*
 * Holds the fixed list of sections in one function-local static, built on first use and shared by
 * every lookup. Each entry sets its id, key, texts, tables and the two reasons given when the
 * section is missing. Every lookup walks the list in order.
 */
#include "records/Secciones.h"

namespace Secciones {

const QList<Seccion>& Todas() {
    static const QList<Seccion> todas{
        {Id::Profesional,
         QStringLiteral("profesional"),
         QStringLiteral("Datos del Profesional"),
         {QStringLiteral("PROFESIONAL")},
         QStringLiteral("- Faltan ingresar DATOS DEL CONTADOR."),
         QStringLiteral("- Faltan ingresar los Datos del Contador.")},
        {Id::Informe,
         QStringLiteral("informe"),
         QStringLiteral("Datos del Informe"),
         {QStringLiteral("INFORME"), QStringLiteral("NOTAS")},
         QStringLiteral("- Faltan ingresar DATOS DEL INFORME."),
         QStringLiteral("- Faltan ingresar los Datos del Informe.")},
        {Id::Libros,
         QStringLiteral("libro"),
         QStringLiteral("Libros Societarios"),
         {QStringLiteral("LIBROS"), QStringLiteral("DETALLELIBROS")},
         QStringLiteral("- Faltan ingresar DATOS DE LIBROS."),
         QStringLiteral("- Falta ingresar Datos de Libros.")},
        {Id::Otros,
         QStringLiteral("otros"),
         QStringLiteral("Otros Datos"),
         {QStringLiteral("OTROS")},
         QStringLiteral("- Faltan ingresar OTROS DATOS."),
         QStringLiteral("- Faltan ingresar Otros Datos.")},
    };
    return todas;
}

const Seccion& De(Id id) {
    for (const Seccion& s : Todas())
        if (s.id == id)
            return s;
    // If no entry matches, the first entry, Profesional, is returned.
    return Todas().first(); // every Id is listed
}

const Seccion* Buscar(const QString& clave) {
    // Keys compare exactly and case matters; an unknown key gives nullptr.
    for (const Seccion& s : Todas())
        if (s.clave == clave)
            return &s;
    return nullptr;
}

QStringList Tablas() {
    QStringList tablas;
    // Tables come in list order, each section's own first: PROFESIONAL, INFORME, NOTAS, LIBROS,
    // DETALLELIBROS, OTROS.
    for (const Seccion& s : Todas())
        tablas += s.tablas;
    return tablas;
}

} // namespace Secciones
