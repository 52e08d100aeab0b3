/*
 * Reads each volume against one byte budget shared by the whole packed body and checks its 20-byte
 * header. Only when every file was read does it compare the headers with volume 1, check the
 * numbering and sizes, and join the bodies that follow the headers. Unreadable files still enter
 * the list of volumes by name, which keeps that list aligned with the paths given.
 */
#include "Volumenes.h"

#include "Campos.h"
#include "Contenido.h"
#include "Informe.h"

#include <QFile>
#include <QFileInfo>
#include <zlib.h>

namespace Volumenes {

namespace {

// A volume's header fields, together with every byte read from its file, header included.
struct Archivo {
    Volumen volumen;
    QByteArray datos;
};

// Quotes a field through Campos::ComoTexto for use in messages.
QString Citado(const QByteArray& v) {
    return u'"' + Campos::ComoTexto(v) + u'"';
}

// The header's fields; false when one of them cannot be read.
bool LeerCabecera(int orden, Archivo& a, Informe& informe) {
    // LeerArchivo has already made sure of at least 20 bytes, so each at() is in range. Every
    // check runs before returning, so all of a header's faults are reported together. Positions
    // are 1-based: 8–9 hold the number, 11–12 the count and 14–19 the records.
    const QByteArray& d = a.datos;
    const auto problema = [&](int posicion, const QString& texto) {
        informe.Agregar(Informe::Volumen(orden, a.volumen.nombre, posicion), texto);
    };
    bool legible = true;
    if (d.left(7) != "HEAD10 ") {
        problema(1, QStringLiteral("el encabezado debe comenzar con \"HEAD10 \" y dice %1.")
                        .arg(Citado(d.left(7))));
        legible = false;
    }
    for (int posicion : {10, 13})
        if (d.at(posicion - 1) != ' ') {
            problema(posicion, QStringLiteral("se esperaba un blanco y dice %1.")
                                   .arg(Citado(d.mid(posicion - 1, 1))));
            legible = false;
        }
    for (auto [posicion, ancho] : {std::pair{8, 2}, {11, 2}, {14, 6}}) {
        const QByteArray v = Campos::Tomar(d, posicion, ancho);
        if (!Campos::SonDigitos(v)) {
            problema(posicion, QStringLiteral("se esperaban dígitos y dice %1.").arg(Citado(v)));
            legible = false;
        }
    }
    if (d.at(LargoCabecera - 1) != '\n') {
        problema(20,
                 QStringLiteral("se esperaba el salto de línea (LF) que cierra el encabezado."));
        legible = false;
    }
    if (!legible)
        return false;
    // Offsets are the positions less one, and the digit checks above make these conversions exact.
    a.volumen.numero = d.mid(7, 2).toInt();
    a.volumen.cantidad = d.mid(10, 2).toInt();
    a.volumen.registros = d.mid(13, 6).toLongLong();
    // With a count of 00, Completos would expect no volume at all.
    if (a.volumen.cantidad == 0) {
        problema(11, QStringLiteral("la cantidad de volúmenes no puede ser 00."));
        return false;
    }
    return true;
}

// The largest packed body that the most text a submission holds can give.
qint64 CuerpoMayor() {
    // compressBound is zlib's worst-case size for packing that many bytes, so no sound body can be
    // longer.
    return qint64(compressBound(uLong(Contenido::Techo)));
}

// Reads a volume whose body may take at most `resto` more bytes of the whole packed body.
std::optional<Archivo> LeerArchivo(int orden, const QString& ruta, qint64 resto,
                                   Informe& informe) {
    Archivo a;
    a.volumen.nombre = QFileInfo(ruta).fileName();
    QFile f(ruta);
    if (!QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly)) {
        informe.Agregar(Informe::Volumen(orden, a.volumen.nombre),
                        QStringLiteral("no se puede leer el archivo."));
        return std::nullopt;
    }
    // Sized by the file, so that reading a small one reserves no more than it holds.
    a.datos = f.read(qMin(f.size(), LargoCabecera + resto) + 1);
    if (a.datos.size() > LargoCabecera + resto) {
        informe.Agregar(Informe::Volumen(orden, a.volumen.nombre),
                        QStringLiteral("el cuerpo empaquetado pasa de los %1 bytes que puede "
                                       "ocupar un archivo de presentación; no se lo lee.")
                            .arg(CuerpoMayor()));
        return std::nullopt;
    }
    if (a.datos.size() < LargoCabecera) {
        informe.Agregar(Informe::Volumen(orden, a.volumen.nombre),
                        QStringLiteral("mide %1 bytes, menos que los 20 de su encabezado.")
                            .arg(a.datos.size()));
        return std::nullopt;
    }
    if (!LeerCabecera(orden, a, informe))
        return std::nullopt;
    return a;
}

// Every header agrees with the first on the count of volumes and of records.
bool Concuerdan(const QList<Archivo>& archivos, Informe& informe) {
    // Only volume 1 is the reference, and each volume that differs from it is reported on its own.
    const Volumen& primero = archivos.first().volumen;
    bool concuerdan = true;
    for (int i = 1; i < archivos.size(); ++i) {
        const Volumen& v = archivos.at(i).volumen;
        if (v.cantidad != primero.cantidad) {
            informe.Agregar(Informe::Volumen(i + 1, v.nombre, 11),
                            QStringLiteral("indica %1 volúmenes y el volumen 1 indica %2.")
                                .arg(v.cantidad)
                                .arg(primero.cantidad));
            concuerdan = false;
        }
        if (v.registros != primero.registros) {
            informe.Agregar(Informe::Volumen(i + 1, v.nombre, 14),
                            QStringLiteral("indica %1 registros y el volumen 1 indica %2.")
                                .arg(v.registros)
                                .arg(primero.registros));
            concuerdan = false;
        }
    }
    return concuerdan;
}

// Volume i is the i-th file given, and none of the count is missing.
bool Completos(const QList<Archivo>& archivos, Informe& informe) {
    const int cantidad = archivos.first().volumen.cantidad;
    bool completos = true;
    // Indexed by volume number, with slot 0 unused. Files numbered 1, 1, 3 of 3 report the second
    // file as out of place and volume 2 as missing. A number outside the range marks nothing.
    QList<bool> presente(cantidad + 1, false);
    for (int i = 0; i < archivos.size(); ++i) {
        const Volumen& v = archivos.at(i).volumen;
        if (v.numero < 1 || v.numero > cantidad) {
            informe.Agregar(
                Informe::Volumen(i + 1, v.nombre, 8),
                QStringLiteral("el volumen %1 no está entre 1 y %2.").arg(v.numero).arg(cantidad));
            completos = false;
            continue;
        }
        presente[v.numero] = true;
        if (v.numero != i + 1) {
            informe.Agregar(Informe::Volumen(i + 1, v.nombre, 8),
                            QStringLiteral("es el volumen %1; en este lugar va el volumen %2.")
                                .arg(v.numero)
                                .arg(i + 1));
            completos = false;
        }
    }
    for (int n = 1; n <= cantidad; ++n)
        if (!presente.at(n)) {
            informe.Agregar(QStringLiteral("Volúmenes"),
                            QStringLiteral("falta el volumen %1 de %2.").arg(n).arg(cantidad));
            completos = false;
        }
    return completos;
}

// Of several volumes, all but the last fill one volume exactly; every one carries data.
void VerificarLargos(const QList<Archivo>& archivos, Informe& informe) {
    // The branches are tried in order. A volume with only a header is reported wherever it is. Of
    // several volumes, each one before the last must measure exactly Capacidad, header included,
    // and the last may be shorter but not longer. A single volume is bounded only by the budget in
    // Leer.
    const int ultimo = archivos.size() - 1;
    for (int i = 0; i <= ultimo; ++i) {
        const Archivo& a = archivos.at(i);
        const qint64 largo = a.datos.size();
        const QString lugar = Informe::Volumen(i + 1, a.volumen.nombre);
        if (largo == LargoCabecera)
            informe.Agregar(lugar, QStringLiteral("no lleva datos después del encabezado."));
        else if (ultimo > 0 && i < ultimo && largo != Capacidad)
            informe.Agregar(lugar, QStringLiteral("mide %1 bytes; cada volumen, salvo el último, "
                                                  "debe medir %2.")
                                       .arg(largo)
                                       .arg(Capacidad));
        else if (ultimo > 0 && largo > Capacidad)
            informe.Agregar(lugar, QStringLiteral("mide %1 bytes, más que los %2 de un volumen.")
                                       .arg(largo)
                                       .arg(Capacidad));
    }
}

} // namespace

Lectura Leer(const QStringList& rutas, Informe& informe) {
    Lectura lectura;
    QList<Archivo> archivos;
    bool legibles = true;
    // Each body that is read is taken from the budget, so all bodies together stay within
    // CuerpoMayor; a failed read takes nothing.
    qint64 resto = CuerpoMayor();
    for (int i = 0; i < rutas.size(); ++i) {
        std::optional<Archivo> a = LeerArchivo(i + 1, rutas.at(i), resto, informe);
        if (a)
            resto -= a->datos.size() - LargoCabecera;
        if (!a) {
            legibles = false;
            lectura.volumenes << Volumen{QFileInfo(rutas.at(i)).fileName()};
            continue;
        }
        lectura.volumenes << a->volumen;
        archivos << std::move(*a);
    }
    // A single unreadable file stops everything after the reading, and no body is returned.
    if (!legibles || archivos.isEmpty())
        return lectura;
    // Short-circuit: Completos runs only when every count agrees with volume 1, so its one count
    // holds for all volumes.
    if (!Concuerdan(archivos, informe) || !Completos(archivos, informe))
        return lectura;
    // Size problems are reported but do not stop the body from being joined.
    VerificarLargos(archivos, informe);
    QByteArray cuerpo;
    for (const Archivo& a : archivos)
        cuerpo += a.datos.mid(LargoCabecera);
    lectura.cuerpo = std::move(cuerpo);
    return lectura;
}

} // namespace Volumenes
