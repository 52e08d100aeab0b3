/*
 * Loads, saves and deletes one declaration's auditor's report row and checks its three dates.
 * Inicializar reads the row through RegistroSeccion and keeps its rowid in fila_. Modificar
 * followed by Grabar updates that row, while Grabar alone inserts one. The notes text is edited in
 * the working table NOTASTEMP and copied into NOTAS by ActualizarNotas. GrabarConNotas runs Grabar
 * and ActualizarNotas together and restores the object if either one throws. The due-date checks
 * compare fechavenci_ with the VENCIMIENTOS table for the closing date stored in the DDJJ header.
 */
#include "report_books/clsInforme.h"

#include "report_books/ExisteTabla.h"
#include "report_books/clsNotas.h"
#include "records/Esquema.h"

namespace {

// Name of the working copy, used both to test that it exists and in the copy statement.
const QString kNotasTemp = QStringLiteral("NOTASTEMP");

// Non-numeric or null values give 0. Values above 255 wrap, so 300 becomes 44.
quint8 byteDe(const QVariant& v) {
    return static_cast<quint8>(v.toUInt());
}

} // namespace

clsInforme::clsInforme() : RegistroSeccion(QStringLiteral("INFORME")) {}

void clsInforme::limpiarCampos() {
    tipoInforme_ = opinion_ = alcance_ = valuacion_ = exposicion_ = uniformidad_ = incertidumbre_ =
        marcafecha_ = 0;
    fechainforme_ = fechalegal_ = fechavenci_ = QDate();
    fila_.reset();
}

// Clears the fields first, so a failed load never leaves data from an earlier declaration.
bool clsInforme::Inicializar(plataforma::Conexion& base, const ClaveDDJJ& clave) {
    limpiarCampos();
    if (!InicializarPrimeraFila(base, clave))
        return false;
    QSqlQuery q = LeerFila(*fila_);
    // The key matched a row index but the row could not be read. The object then behaves as if it
    // has no report, so a later Grabar inserts.
    if (!q.next()) {
        fila_.reset();
        return false;
    }
    tipoInforme_ = byteDe(q.value(QStringLiteral("TIPOINFORME")));
    opinion_ = byteDe(q.value(QStringLiteral("OPINION")));
    alcance_ = byteDe(q.value(QStringLiteral("ALCANCE")));
    valuacion_ = byteDe(q.value(QStringLiteral("VALUACION")));
    exposicion_ = byteDe(q.value(QStringLiteral("EXPOSICION")));
    uniformidad_ = byteDe(q.value(QStringLiteral("UNIFORMIDAD")));
    incertidumbre_ = byteDe(q.value(QStringLiteral("INCERTIDUMBRE")));
    fechainforme_ = LeerFecha(q.value(QStringLiteral("FECHAINFORME")));
    fechalegal_ = LeerFecha(q.value(QStringLiteral("FECHALEGAL")));
    fechavenci_ = LeerFecha(q.value(QStringLiteral("FECHAVENCI")));
    marcafecha_ = byteDe(q.value(QStringLiteral("MARCAFECHA")));
    return true;
}

void clsInforme::Grabar() {
    QVariantHash valores{{QStringLiteral("TIPOINFORME"), tipoInforme_},
                         {QStringLiteral("OPINION"), opinion_},
                         {QStringLiteral("ALCANCE"), alcance_},
                         {QStringLiteral("VALUACION"), valuacion_},
                         {QStringLiteral("EXPOSICION"), exposicion_},
                         {QStringLiteral("UNIFORMIDAD"), uniformidad_},
                         {QStringLiteral("INCERTIDUMBRE"), incertidumbre_},
                         {QStringLiteral("FECHAINFORME"), EscribirFecha(fechainforme_)},
                         {QStringLiteral("FECHALEGAL"), EscribirFecha(fechalegal_)},
                         {QStringLiteral("FECHAVENCI"), EscribirFecha(fechavenci_)},
                         {QStringLiteral("MARCAFECHA"), marcafecha_}};
    // A zero date is left out: the column keeps what it has (Null on a new row).
    valores.removeIf([](QVariantHash::iterator v) { return v.value().isNull(); });
    // The flag is cleared before the update, so a throw from Actualizar leaves it cleared.
    // GrabarConNotas restores the whole object from its copy for that case.
    if (modificar_) {
        modificar_ = false;
        // Changing a row that is not there would lose the data without a word (3021).
        Actualizar(valores);
        return;
    }
    // Keeps the new row's id, so a later Modificar, Eliminar or VencimientoNoOficial works on the
    // row just added.
    fila_ = Insertar(valores);
}

void clsInforme::Eliminar() {
    // The stored text belongs to the report: it goes with it, or a later report would
    // inherit it.
    base().Transaccion([&] {
        // With no loaded row only the notes are deleted. Both deletions run inside the one
        // Transaccion call.
        if (fila_)
            base().Ejecutar(QStringLiteral("DELETE FROM INFORME WHERE rowid=?"), {*fila_});
        base().Ejecutar(QStringLiteral("DELETE FROM NOTAS WHERE") + ClaveDDJJ::Condicion(),
                        clave().Parametros());
    });
    limpiarCampos();
    modificar_ = false;
}

QString clsInforme::ObtenerTipoInforme() const {
    switch (tipoInforme_) {
    case 0:
        return QStringLiteral("Certificación profesional");
    case 1:
        return QStringLiteral("Informe de Auditoría");
    default:
        return {};
    }
}

QString clsInforme::ObtenerVencimiento(qint32 cierre) const {
    // The check digit is the CUIT's last character read as a number (0 when it is none).
    const int digito = cuit().isEmpty() ? 0 : qMax(0, cuit().back().digitValue());
    const QVariant v = base().Valor(
        QStringLiteral("Select vencimiento from VENCIMIENTOS Where DIGITOVERIF= ? And "
                       "CIERREESTADOS = ?"),
        {digito, cierre});
    // A missing row or a null date gives an invalid date, so the caller gets an empty string.
    const QDate d = LeerFecha(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate clsInforme::CierreEstados() const {
    // The header row is matched with conjunto()'s parameters, not clave()'s.
    return LeerFecha(base().Valor(QStringLiteral("SELECT ESTADOSCONTABLES FROM DDJJ WHERE") +
                                      ClaveDDJJ::Condicion(),
                                  conjunto().Parametros()));
}

QStringList clsInforme::Faltantes() const {
    QStringList faltan;
    if (fechainforme_.isNull())
        faltan << QStringLiteral("- Falta ingresar la FECHA DEL INFORME.");
    if (fechalegal_.isNull())
        faltan << QStringLiteral("- Falta ingresar la FECHA DE LEGALIZACION DE LOS ESTADOS "
                                 "CONTABLES.");
    if (fechavenci_.isNull())
        faltan << QStringLiteral("- Falta ingresar la FECHA DE VENCIMIENTO DE LA DDJJ.");
    return faltan;
}

QString clsInforme::VerificarDatos() const {
    // Every reason but the report date's is preceded by LF CR, the first one included.
    const QString separador = QStringLiteral("\n\r");
    const QStringList faltan = Faltantes();
    if (faltan.isEmpty())
        return {};
    // With the report date missing, the text starts directly with its reason, then "\n\r" and the
    // next reason. With it present, the text starts with "\n\r" before the legalisation or
    // due-date reason.
    return (fechainforme_.isNull() ? QString() : separador) + faltan.join(separador);
}

QStringList clsInforme::FechasFaltantes() const {
    // Without its date or its due date a report cannot be printed or sent; a missing
    // legalisation date alone only drops its clause from the form.
    if (!fechainforme_.isNull() && !fechavenci_.isNull()) {
        // Both key dates are present, so only the official-date mark can still be wrong.
        const QString marca = VencimientoNoOficial();
        return marca.isEmpty() ? QStringList() : QStringList{marca};
    }
    return Faltantes();
}

QString clsInforme::VencimientoNoOficial() const {
    // Applies only to a saved report whose due date is flagged official (marcafecha 0). Any other
    // mark, a missing due date or an unsaved report gives no reason.
    if (marcafecha_ != 0 || fechavenci_.isNull() || !fila_)
        return {};
    const QDate cierre = CierreEstados();
    // For example, month 3 of year Y gives Y*100+3, whose last two digits are the month. These
    // match the CIERREESTADOS key that ObtenerVencimiento looks up.
    const QString oficial =
        cierre.isValid() ? ObtenerVencimiento(cierre.year() * 100 + cierre.month()) : QString();
    const QString dia = QStringLiteral("dd/MM/yyyy");
    // Compared as dd/MM/yyyy text, the form in which ObtenerVencimiento returns the official date.
    if (oficial == fechavenci_.toString(dia))
        return {};
    const QString comienzo =
        QStringLiteral("- La FECHA DE VENCIMIENTO DE LA DDJJ (%1) figura como la oficial, ")
            .arg(fechavenci_.toString(dia));
    const QString fin = QStringLiteral(": corríjala en Datos del Informe.");
    // The three messages share the start and the end and differ in the middle clause: no closing
    // date, no official date for it, or a different official date.
    if (!cierre.isValid())
        return comienzo + QStringLiteral("pero la DDJJ no tiene fecha de Estados Contables") + fin;
    if (oficial.isEmpty())
        return comienzo +
               QStringLiteral("pero no hay fecha oficial para el cierre del %1")
                   .arg(cierre.toString(dia)) +
               fin;
    return comienzo +
           QStringLiteral("pero la oficial para el cierre del %1 es %2")
               .arg(cierre.toString(dia), oficial) +
           fin;
}

// The copy itself is made by clsNotas::Inicializar. This object only supplies the connection and
// the declaration key.
void clsInforme::CargarNotas() {
    clsNotas notas;
    notas.Inicializar(base(), clave());
}

void clsInforme::ActualizarNotas() {
    // No working copy means the notes were not edited. The stored text is left as it is.
    if (!ExisteTabla(base(), kNotasTemp))
        return;
    // All or nothing: a failure leaves the stored text and the working copy as they were.
    // A savepoint, so that it also runs inside the caller's transaction (GrabarConNotas).
    base().Ejecutar(QStringLiteral("SAVEPOINT ActualizarNotas"));
    try {
        base().Ejecutar(QStringLiteral("DELETE FROM NOTAS WHERE") + ClaveDDJJ::Condicion(),
                            clave().Parametros());
        // The key columns plus NOTAS's own columns, used both as the target list and as the source
        // list, so the columns line up by name.
        const QString todas = (Esquema::ColumnasClave() + Esquema::Columnas(QStringLiteral("NOTAS")))
                                  .join(QStringLiteral(", "));
        // Every row of NOTASTEMP is copied, with no key filter, after the declaration's old rows
        // have been deleted.
        base().Ejecutar(
            QStringLiteral("INSERT INTO NOTAS (%1) SELECT %1 FROM NOTASTEMP").arg(todas));
        LimpiarNotas();
    } catch (...) {
        // ROLLBACK TO keeps the savepoint open, so RELEASE is still needed to remove it before the
        // exception goes on.
        base().Ejecutar(QStringLiteral("ROLLBACK TO ActualizarNotas"));
        base().Ejecutar(QStringLiteral("RELEASE ActualizarNotas"));
        throw;
    }
    base().Ejecutar(QStringLiteral("RELEASE ActualizarNotas"));
}

void clsInforme::GrabarConNotas() {
    // Snapshot taken before any write, so a failure can restore both the fields and
    // fila_/modificar_.
    const clsInforme antes = *this;
    try {
        base().Transaccion([&] {
            Grabar();
            ActualizarNotas();
        });
    } catch (...) {
        // Nothing was stored: the object is again the one the screen holds.
        *this = antes;
        throw;
    }
}

void clsInforme::LimpiarNotas() {
    clsNotas::BorrarCopia(base());
}

bool clsInforme::HayNotas() const {
    if (!ExisteTabla(base(), kNotasTemp))
        return false;
    // A copy that exists but is empty counts as no notes.
    return base().Valor(QStringLiteral("select count(*) from notastemp")).toInt() != 0;
}
