/*
 * Test helpers for files: read a whole file, write a file anew with the write checked by QtTest
 * macros, and read permission bits through stat.
 */
#include "Archivos.h"

#include <QFile>
#include <QtTest>
#include <sys/stat.h>

namespace Archivos {

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(ruta));
    QCOMPARE(f.write(datos), datos.size());
}

int Modo(const QString& ruta) {
    struct stat st {};
    // Masking with 07777 drops the file-type bits and keeps the permissions plus the setuid,
    // setgid and sticky bits.
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace Archivos
