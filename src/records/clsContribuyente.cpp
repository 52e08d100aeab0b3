/*
 * Reads the taxpayer from the host's databases. The constructor opens koru.mdb once and keeps it;
 * Inicializar loads the properties and then the principal activity; the address methods query the
 * fiscal address row again on each call. Every host file is found under CarpetaHost, which is the
 * fixed folder or the executable's parent, and AbrirHost opens it read-only, turning a missing
 * file or an open failure into an ErrorBase that carries the path. Codes the host may store as
 * padded text are trimmed of blanks before they are tested or looked up.
 */
#include "records/clsContribuyente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>
#include <cerrno>

using plataforma::Conexion;
using plataforma::ErrorBase;

namespace {

// The host's files are someone else's: opened read-only, and a failure names the file.
plataforma::ConexionPtr AbrirHost(const QString& archivo) {
    const QString ruta = clsContribuyente::RutaHost(archivo);
    // Checking first means a missing file reports ENOENT with the path, instead of the driver's
    // error.
    if (!QFileInfo(ruta).isFile())
        throw ErrorBase(ENOENT, QStringLiteral("No se encuentra la base de datos del módulo "
                                               "Pelvar \"%1\".")
                                    .arg(ruta));
    try {
        return Conexion::Abrir(ruta, Conexion::Modo::SoloLectura);
    } catch (const ErrorBase& e) {
        // The driver's error number is kept, and its description is added after the path.
        throw ErrorBase(e.numero(),
                        QStringLiteral("No se puede abrir la base de datos del módulo Pelvar "
                                       "\"%1\": %2")
                            .arg(ruta, e.descripcion()));
    }
}

// Only blanks count as padding, as in the host's own texts.
QString SinBlancos(const QString& s) {
    qsizetype i = 0, j = s.size();
    // Unlike QString::trimmed, tabs and line breaks stay; e.g. "  ab\t " becomes "ab\t".
    while (i < j && s.at(i) == u' ')
        ++i;
    while (j > i && s.at(j - 1) == u' ')
        --j;
    return s.mid(i, j - i);
}

// The numeric value of a code the host may keep as text: leading digits, else 0.
qint32 Numero(const QVariant& v) {
    const QString s = SinBlancos(v.toString());
    qsizetype n = 0;
    // A minus sign counts only in first place: " 12abc" gives 12, "-7x" gives -7, "x5" gives 0,
    // and a lone "-" or a number too long for 32 bits gives 0 because toInt fails.
    while (n < s.size() && (s.at(n).isDigit() || (n == 0 && s.at(n) == u'-')))
        ++n;
    return s.left(n).toInt();
}

// DomicilioFiscalCampos returns the values in this column order.
const QString kColumnasDomicilio =
    QStringLiteral("calle, nro, sector, torre, piso, Dtoofloc, manzana, barrio, tipoBarrio, "
                   "Localidad, partido, codProv, CodPostal");

QString& carpetaHostFijada() {
    // Empty means not fixed, so fixing an empty folder brings back the default.
    static QString c;
    return c;
}

} // namespace

void clsContribuyente::FijarCarpetaHost(const QString& carpeta) {
    carpetaHostFijada() = QDir::cleanPath(carpeta);
}

QString clsContribuyente::CarpetaHost() {
    if (!carpetaHostFijada().isEmpty())
        return carpetaHostFijada();
    // E.g. an executable in .../prog/bin gives .../prog.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

QString clsContribuyente::RutaHost(const QString& archivo) {
    return QDir::cleanPath(CarpetaHost() + QLatin1Char('/') + archivo);
}

quint8 clsContribuyente::CalcularLlevaLibros(qint16 formajuridica) {
    switch (formajuridica) {
    case 78:
    case 191:
    case 902:
        return 0;
    case 108:
    case 116:
    case 125:
    case 175:
        return 2;
    // Any code not listed above, 0 included, gives 1.
    default:
        return 1;
    }
}

// The connection is opened in the initializer, so if it fails the constructor throws and no object
// exists.
clsContribuyente::clsContribuyente() : koru_(AbrirHost(QStringLiteral("koru.mdb"))) {}

QString clsContribuyente::Etiquetar(const QString& etiqueta, const QVariant& valor) {
    // A value of only blanks counts as empty, but any other value is appended as it stands: ("
    // Piso: ", " 3 ") gives " Piso:  3 ".
    if (valor.isNull() || SinBlancos(valor.toString()).isEmpty())
        return {};
    return etiqueta + valor.toString();
}

void clsContribuyente::Inicializar(const QString& lcuit) {
    QSqlQuery q = koru_->Ejecutar(
        QStringLiteral("SELECT descrip, mesCierreEjCom, formajuridica, tipopersona, ncontrib "
                       "FROM contribs WHERE cuit = ?"),
        {lcuit});
    // With no matching cuit the call returns before any member is touched.
    if (!q.next())
        return;
    // This is checked before any assignment, so the throw leaves every property unchanged.
    if (q.value(0).isNull())
        throw ErrorBase(94, QStringLiteral("El contribuyente %1 no tiene Denominación (campo "
                                           "descrip de la tabla contribs).")
                                .arg(lcuit));
    descripcion_ = q.value(0).toString();
    // Code columns are narrowed to 16 bits; ncontrib is kept whole in contrib_.
    mescierre_ = static_cast<qint16>(q.value(1).toInt());
    formajuridica_ = static_cast<qint16>(q.value(2).toInt());
    tipopersona_ = static_cast<qint16>(q.value(3).toInt());
    contrib_ = q.value(4).toInt();
    // This must come after contrib_ is set, because the activity is looked up by that number.
    codactiv_ = ObtenerActividad();
}

QString clsContribuyente::ObtenerActividad() {
    // With no principal activity Valor gives Null, which toString turns into "".
    return koru_
        ->Valor(QStringLiteral("SELECT codact FROM actcontrib WHERE ncontrib = ? AND "
                               "TipoAct = 'Principal'"),
                {contrib_})
        .toString();
}

QSqlQuery clsContribuyente::DomicilioFiscalFila() {
    // domFiscal <> 0 picks the rows flagged as fiscal; callers read only the first row returned.
    QSqlQuery q = koru_->Ejecutar(QStringLiteral("SELECT %1 FROM domicilio WHERE ncontrib = ? "
                                                 "AND domFiscal <> 0")
                                      .arg(kColumnasDomicilio),
                                  {contrib_});
    return q;
}

QVariantList clsContribuyente::DomicilioFiscalCampos() {
    QSqlQuery q = DomicilioFiscalFila();
    QVariantList campos;
    // The record has the thirteen columns of kColumnasDomicilio.
    if (q.next())
        for (int i = 0, n = q.record().count(); i < n; ++i)
            campos << q.value(i);
    return campos;
}

QString clsContribuyente::ObtenerCP() {
    QSqlQuery q = DomicilioFiscalFila();
    if (!q.next())
        return {};
    return q.value(QStringLiteral("CodPostal")).toString();
}

QString clsContribuyente::DomicilioFiscal() {
    // sistema.mdb is opened before the address is queried, so a missing file throws even when the
    // taxpayer has no fiscal address.
    plataforma::ConexionPtr sistema = AbrirHost(QStringLiteral("sistema.mdb"));
    QSqlQuery q = DomicilioFiscalFila();
    if (!q.next())
        return {};
    const QSqlRecord r = q.record();
    // Turns a code column into the description held in a sistema table. A Null code gives "", the
    // code passes through Numero so "  05" looks up 5, and a code with no row gives "".
    auto descripcion = [&](const QString& tabla, const QVariant& codigo, const QString& etiqueta) {
        if (codigo.isNull())
            return QString();
        // Table names are the program's own constants.
        const QVariant d = sistema->Valor(
            QStringLiteral("SELECT descrip FROM %1 WHERE codigo = ?").arg(tabla), {Numero(codigo)});
        return d.isNull() ? QString() : etiqueta + d.toString();
    };
    // The parts are joined in this fixed order, each with its own leading blank and label, and
    // empty parts disappear; e.g. calle "A", nro "120" and all else Null give "Calle: A Nro: 120".
    return Etiquetar(QStringLiteral("Calle: "), r.value(QStringLiteral("calle"))) +
           Etiquetar(QStringLiteral(" Nro: "), r.value(QStringLiteral("nro"))) +
           Etiquetar(QStringLiteral(" Torre: "), r.value(QStringLiteral("torre"))) +
           Etiquetar(QStringLiteral(" Piso: "), r.value(QStringLiteral("piso"))) +
           Etiquetar(QStringLiteral(" Dto/of/loc: "), r.value(QStringLiteral("Dtoofloc"))) +
           Etiquetar(QStringLiteral(" Manzana: "), r.value(QStringLiteral("manzana"))) +
           descripcion(QStringLiteral("tipobarrio"), r.value(QStringLiteral("tipoBarrio")),
                       QStringLiteral(" Barrio: ")) +
           Etiquetar(QStringLiteral(" Localidad: "), r.value(QStringLiteral("Localidad"))) +
           descripcion(QStringLiteral("provincias"), r.value(QStringLiteral("codProv")),
                       QStringLiteral(" Provincia: ")) +
           Etiquetar(QStringLiteral(" C.P.: "), r.value(QStringLiteral("CodPostal")));
}
