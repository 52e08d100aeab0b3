/*
 * Keeps one declaration's notes text in NOTASTEMP, a temporary copy of that declaration's NOTAS
 * rows, between the screen and the stored table. Inicializar must come first: it records the
 * connection and key and rebuilds the copy from NOTAS. ObtenerDatos then rejoins the copy's rows,
 * in Orden, into detalle, and Grabar cuts detalle back into numbered rows. IniciarDetalleNotas and
 * TerminarDetalleNotas bracket the report by putting the whole text in TEMP and later removing it.
 */
#include "report_books/clsNotas.h"

#include "records/Esquema.h"

#include <QStringList>

namespace {

// Pieces of n characters; a character outside the basic plane (two UTF-16 units) is
// never split between two rows.
QStringList trozos(const QString& texto, int n) {
    // Example with n = 3: "abcdefg" gives "abc", "def", "g". An empty text gives no pieces, so
    // Grabar then writes no rows.
    QStringList r;
    int desde = 0;
    while (desde < texto.size()) {
        int hasta = desde;
        for (int c = 0; c < n && hasta < texto.size(); ++c)
            hasta += (texto.at(hasta).isHighSurrogate() && hasta + 1 < texto.size()) ? 2 : 1;
        r << texto.mid(desde, hasta - desde);
        desde = hasta;
    }
    return r;
}

} // namespace

// The working copy of NOTAS, with its columns.
clsNotas::clsNotas() : RegistroSeccion(QStringLiteral("NOTASTEMP"), QStringLiteral("NOTAS")) {}

void clsNotas::CrearCopia(plataforma::Conexion& base) {
    // A temporary table of the connection: it can never outlive the run.
    BorrarCopia(base);
    // NOTAS's columns and key, with their types and collation.
    const Esquema::Tabla& notas = Esquema::De(QStringLiteral("NOTAS"));
    QStringList columnas;
    for (const Esquema::Columna& c : notas.columnas)
        columnas << c.nombre + QLatin1Char(' ') + Esquema::NombreTipo(c) +
                        (c.tipo == Esquema::Tipo::Texto ? QStringLiteral(" COLLATE NOCASE")
                                                        : QString());
    base.Ejecutar(QStringLiteral("CREATE TEMP TABLE NOTASTEMP (%1, PRIMARY KEY (%2))")
                      .arg(columnas.join(QStringLiteral(", ")),
                           notas.clavePrimaria.join(QStringLiteral(", "))));
}

void clsNotas::BorrarCopia(plataforma::Conexion& base) {
    base.Ejecutar(QStringLiteral("DROP TABLE IF EXISTS NOTASTEMP"));
}

void clsNotas::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    RegistroSeccion::Inicializar(base, clave);
    base.Transaccion([&] {
        CrearCopia(base);
        // The key columns go with the section's own columns, so the copy holds the same rows as
        // NOTAS for this key. The placeholders of Condicion are bound with the key's parameters.
        const QString todas = (Esquema::ColumnasClave() + columnas()).join(QStringLiteral(", "));
        base.Ejecutar(QStringLiteral("INSERT INTO NOTASTEMP (%1) SELECT %1 FROM NOTAS WHERE")
                              .arg(todas) +
                          ClaveDDJJ::Condicion(),
                      clave.Parametros());
    });
}

bool clsNotas::ObtenerDatos() {
    QSqlQuery q =
        base().Ejecutar(QStringLiteral("select DETALLE from NOTASTEMP ORDER BY Orden"));
    bool hay = false;
    while (q.next()) {
        // Rows are joined with nothing in between, because the cut in Grabar adds no separator.
        // Since the text is appended, detalle holds the copy's text alone only when it starts
        // empty.
        detalle_ += q.value(0).toString();
        hay = true;
    }
    return hay;
}

void clsNotas::Grabar() {
    base().Transaccion([&] {
        base().Ejecutar(QStringLiteral("DELETE FROM NOTASTEMP"));
        // ORDEN counts from 1, matching the sort in ObtenerDatos. With a DETALLE width of 200, a
        // 450-character text becomes rows 1, 2 and 3 of 200, 200 and 50.
        int orden = 0;
        const int largo = Esquema::Ancho(QStringLiteral("NOTAS"), QStringLiteral("DETALLE"));
        for (const QString& trozo : trozos(detalle_, largo))
            Insertar({{QStringLiteral("ORDEN"), ++orden}, {QStringLiteral("DETALLE"), trozo}});
    });
}

void clsNotas::Eliminar() {
    VaciarCopia(base());
}

void clsNotas::VaciarCopia(plataforma::Conexion& base) {
    base.Ejecutar(QStringLiteral("DELETE FROM NOTASTEMP"));
}

void clsNotas::IniciarDetalleNotas() {
    // The key's parameters followed by the whole text fill the five placeholders. The text is not
    // cut here.
    base().Ejecutar(QStringLiteral("INSERT INTO TEMP (CUIT, PERIODO, SECUENCIA, TIPOBALANCE, "
                                       "DETALLE) VALUES (?, ?, ?, ?, ?)"),
                        clave().Parametros() << detalle_);
}

void clsNotas::TerminarDetalleNotas() {
    base().Ejecutar(QStringLiteral("DELETE FROM TEMP"));
}

QString clsNotas::SacarTodosLosEspacios(const QString& cad) {
    QString r;
    r.reserve(cad.size());
    // Example: "Año  2020!" gives "A o 2020 ". The ñ, the pair of blanks and the ! are each a run
    // that becomes a single blank. Leading and trailing blanks stay, and upper-case accented
    // vowels become blanks.
    bool ultimoBlanco = false;
    for (const QChar c : cad) {
        // Windows-1252 agrees with Unicode on every code judged here.
        const char16_t u = c.unicode();
        QChar kept;
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            kept = c;
        else if (u == 225)
            kept = u'a';
        else if (u == 233)
            kept = u'e';
        else if (u == 237)
            kept = u'i';
        else if (u == 243)
            kept = u'o';
        else if (u == 250)
            kept = u'u';
        if (!kept.isNull()) {
            r += kept;
            ultimoBlanco = false;
        } else if (!ultimoBlanco) {
            r += QLatin1Char(' ');
            ultimoBlanco = true;
        }
    }
    return r;
}
