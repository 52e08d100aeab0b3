#include "state/modPrincipal.h"

#include "records/clsContribuyente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace modPrincipal {

QString CuitActual;
plataforma::ConexionPtr BaseDatos;
QString CadenaConexion;
qint32 PeriodoActual = 0;
qint16 SecuenciaActual = 0;
quint8 TipoBalanceActual = 0;
quint8 GrupoFormaJuridica = 1;
quint8 LlevaLibros = 0;
bool FormaJuridicaVerificada = true;
qint16 EstadoLibros = 0;
quint32 IdentidadBase = 0;

namespace {
QString& carpetaFijada() {
    static QString c;
    return c;
}
} // namespace

QString CarpetaSegunNombre(const QString& invocado, const QString& ejecutable) {
    if (ejecutable.isEmpty())
        return {}; // a program path the framework could not read
    const QString real = QFileInfo(ejecutable).absolutePath();
    if (invocado.isEmpty() || !invocado.contains(QLatin1Char('/')))
        return real;
    const QString nombrada = QDir::cleanPath(QFileInfo(invocado).absolutePath());
    // The named folder leads to the program's own folder (a folder on the way is a link):
    // it is the one to use. A program file that is itself a link (a launcher in another
    // folder) leads elsewhere, and the program's real folder is kept.
    const QString canonicaNombrada = QFileInfo(nombrada).canonicalFilePath();
    if (!canonicaNombrada.isEmpty() && canonicaNombrada == QFileInfo(real).canonicalFilePath())
        return nombrada;
    return real;
}

QString CarpetaPrograma() {
    if (!carpetaFijada().isEmpty())
        return carpetaFijada();
    static const QString nombrada = [] {
        const QStringList argumentos = QCoreApplication::arguments();
        const QString carpeta =
            CarpetaSegunNombre(argumentos.value(0), QCoreApplication::applicationFilePath());
        // The host's folder is the one above it, as named, unless one was fixed.
        if (!carpeta.isEmpty() &&
            clsContribuyente::CarpetaHost() ==
                QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")))
            clsContribuyente::FijarCarpetaHost(carpeta + QStringLiteral("/.."));
        return carpeta;
    }();
    return nombrada;
}

void FijarCarpetaPrograma(const QString& carpeta) {
    carpetaFijada() = QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
    clsContribuyente::FijarCarpetaHost(carpetaFijada() + QStringLiteral("/.."));
}

QString RutaPrograma(const QString& archivo) {
    const QString exacta = CarpetaPrograma() + QLatin1Char('/') + archivo;
    if (archivo.contains(QLatin1Char('/')) || QFileInfo::exists(exacta) ||
        QFileInfo(exacta).isSymLink())
        return exacta;
    // Names are matched without regard to case: a "QEL.MDB" copied from another system is
    // the program's "Qel.mdb", never a reason to make a second one beside it.
    const QStringList nombres = QDir(CarpetaPrograma())
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString& n : nombres)
        if (n.compare(archivo, Qt::CaseInsensitive) == 0)
            return CarpetaPrograma() + QLatin1Char('/') + n;
    return exacta;
}

QString RutaHost(const QString& archivo) {
    return clsContribuyente::RutaHost(archivo);
}

ClaveDDJJ ClaveActual() {
    return {CuitActual, PeriodoActual, SecuenciaActual, TipoBalanceActual};
}

void ReiniciarEstado() {
    PeriodoActual = 0;
    SecuenciaActual = 0;
    TipoBalanceActual = 0;
    GrupoFormaJuridica = 1;
    LlevaLibros = 0;
    FormaJuridicaVerificada = true;
    EstadoLibros = 0;
}

quint8 CalcularLlevaLibros(qint16 formajuridica) {
    return clsContribuyente::CalcularLlevaLibros(formajuridica);
}

void CalcularGrupoFormaJuridica(qint16 tipopersona, qint16 formajuridica) {
    GrupoFormaJuridica = 4;
    if (tipopersona == 0) {
        GrupoFormaJuridica = 1;
        return;
    }
    if (formajuridica == 0)
        GrupoFormaJuridica = 2;
    LlevaLibros = CalcularLlevaLibros(formajuridica);
    if (LlevaLibros == 2)
        GrupoFormaJuridica = 3;
}

} // namespace modPrincipal
