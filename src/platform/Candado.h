#pragma once
// The guard of one running copy: an advisory lock held by the process on a lock file (flock
// on POSIX, QLockFile on Windows). What the file holds does not matter, so a file left by a
// crash (empty, cut short, another process's number) never locks anyone out: the lock goes
// with the process that held it. A name taken by something that is not a regular file (a
// folder, a link, a device) is never opened nor followed, and is reported as such.
#include <QString>

#include <memory>

class QLockFile;

class Candado {
public:
    enum class Estado {
        Tomado,      // this process holds it
        EnUso,       // another running copy holds it
        NoEsArchivo, // the name is taken by something else (see Tipo())
        Error        // the file cannot be created or opened (see Numero())
    };

    explicit Candado(QString ruta);
    ~Candado(); // releases the lock
    Candado(const Candado&) = delete;
    Candado& operator=(const Candado&) = delete;

    Estado Tomar();
    // For NoEsArchivo: what is at the name, in Spanish ("una carpeta", "un enlace"...).
    const QString& Tipo() const { return tipo_; }
    // For Error: the system's code.
    int Numero() const { return numero_; }

private:
    QString ruta_;
    QString tipo_;
    int numero_ = 0;
    int fd_ = -1;
    std::unique_ptr<QLockFile> candado_;
};
