/*
 * Drives the screen on which one declaration's report and notes text is typed, imported, accepted
 * or deleted, over a clsNotas holding the working copy. The constructor builds the controls,
 * rebuilds the working copy and shows any stored text; the PantallaRegistro overrides then react
 * as the user edits, accepts, undoes or deletes. Import checks the chosen path with stat before
 * opening and fstat after. It reads at most kBytesMaximos plus one byte and decodes it as UTF-16
 * with a byte-order mark, then UTF-8, then Windows-1252. The area works with line feeds, the
 * stored text with carriage return plus line feed.
 */
#include "report_books/frmCausas.h"

#include "state/modPrincipal.h"
#include "records/ClaveDDJJ.h"
#include "ui/Ayuda.h"
#include "ui/Dialogos.h"
#include "ui/Formularios.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringConverter>
#include <QVBoxLayout>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// A file can hold the longest text in UTF-8 or UTF-16 with room to spare; anything larger
// is no notes text, and no more than this is ever read.
constexpr qint64 kBytesMaximos = 4 * qint64(clsNotas::kLargoMaximo);

// Windows-1252 from 0x80 to 0x9F; 0 marks the five codes that name no character.
constexpr char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Control characters have no place in a text, except tab, line breaks and form feed.
bool esControl(unsigned char b) {
    // Example: 0x09 and 0x0A pass, while 0x00, 0x1B and 0x7F are refused. Bytes from 0x80 up are
    // never refused here.
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') || b == 0x7F;
}

// UTF-16 with its byte-order mark: decoded whole, then the same control rule applies.
std::optional<QString> decodificarUtf16(const QByteArray& bytes, QStringConverter::Encoding cod) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decodificador(cod, QStringConverter::Flag::Stateless);
    QString texto = decodificador.decode(bytes.mid(2));
    if (decodificador.hasError())
        return std::nullopt;
    // Only units below 0x80 are checked, as esControl judges single bytes; every unit above
    // passes.
    for (const QChar c : texto)
        if (c.unicode() < 0x80 && esControl(static_cast<unsigned char>(c.unicode())))
            return std::nullopt;
    return texto;
}

std::optional<QString> decodificar(const QByteArray& bytes) {
    // The byte-order marks are checked before the control scan, since UTF-16 text of plain letters
    // has zero bytes that the scan would refuse.
    if (bytes.startsWith("\xFF\xFE"))
        return decodificarUtf16(bytes, QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decodificarUtf16(bytes, QStringConverter::Utf16BE);
    // A control byte refuses the file for both the UTF-8 and the Windows-1252 readings.
    for (const char c : bytes)
        if (esControl(static_cast<unsigned char>(c)))
            return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
        return texto;
    }
    // The bytes are not valid UTF-8, so each byte becomes one character. Bytes below 0x80 and from
    // 0xA0 up keep the same code, and those from 0x80 to 0x9F go through kCp1252; a byte whose
    // entry is 0 refuses the file.
    texto.clear();
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F) {
            if (kCp1252[b - 0x80] == 0)
                return std::nullopt;
            texto += QChar(kCp1252[b - 0x80]);
        } else {
            texto += QChar(b);
        }
    }
    return texto;
}

// The area shows line feeds; the stored text has carriage return plus line feed.
QString paraArea(QString texto) {
    // Pairs go first: replacing lone carriage returns first would turn each pair into two line
    // feeds. Example: "a\r\nb\rc" becomes "a\nb\nc".
    texto.replace(kCrLf, QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

// The first n characters, never ending in half a line break or half of a character
// outside the basic plane.
QString primeros(const QString& texto, int n) {
    // n must be at least 1, as at(n - 1) is read. Example with n = 3: "ab\r\ncd" gives "ab",
    // because position 2 holds the carriage return of a pair.
    if (texto.size() <= n)
        return texto;
    const bool partido = texto.at(n - 1).isHighSurrogate() ||
                         (texto.at(n - 1) == QLatin1Char('\r') && texto.at(n) == QLatin1Char('\n'));
    return texto.left(partido ? n - 1 : n);
}

} // namespace

frmCausas::frmCausas(QWidget* padre, plataforma::Conexion& base, const ClaveDDJJ& clave,
                     bool soloLectura)
    : PantallaRegistro(padre, QStringLiteral("frmCausas"), QStringLiteral(" Observaciones"), 27,
                       QStringLiteral("Desea eliminar las observaciones ingresadas")),
      soloLectura_(soloLectura) {
    // The area must exist before mostrarTexto writes into it.
    construir();

    // existe_ records whether stored text was found when the screen opened; AjustarModo hides the
    // import button while it is true.
    notas_.Inicializar(base, clave);
    existe_ = notas_.ObtenerDatos();
    if (existe_)
        mostrarTexto(notas_.detalle());
    Presentar();
    Ayuda::FijarTema(Boton("cmdImportar"), 12);
}

void frmCausas::construir() {
    auto* principal = new QVBoxLayout(this);
    QFont grande = font();
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    grande.setItalic(true);
    const auto titulo = [&](const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->setFont(grande);
        l->setAlignment(Qt::AlignCenter);
        principal->addWidget(l);
    };
    titulo("lblCausa", QStringLiteral("INFORME DEL AUDITOR Y"));
    titulo("Label1", QStringLiteral("NOTAS A LOS ESTADOS CONTABLES"));

    rtbDetalle_ = new QPlainTextEdit(this);
    rtbDetalle_->setObjectName(QStringLiteral("rtbDetalle"));
    rtbDetalle_->setAccessibleName(QStringLiteral("Informe del auditor y notas"));
    rtbDetalle_->setMinimumSize(Formularios::Twips(9000, 5000));
    principal->addWidget(rtbDetalle_);

    principal->addLayout(CrearBarra({{"cmdNuevo"},
                                     {"cmdImportar", [this] { cmdImportar_Click(); }},
                                     {"cmdModificar"},
                                     {"cmdEliminar"},
                                     {"cmdAceptar"},
                                     {"cmdCancelar"},
                                     {"cmdSalir"}}));
}

void frmCausas::AjustarModo(bool edicion) {
    // Importing is offered only outside edit mode, and only while the declaration had no stored
    // text when the screen opened.
    Boton("cmdImportar")->setVisible(!edicion && !existe_);
    // In read-only mode the four editing buttons are hidden again on every mode change.
    if (soloLectura_)
        for (const char* nombre : {"cmdNuevo", "cmdImportar", "cmdModificar", "cmdEliminar"})
            Boton(nombre)->hide();
    rtbDetalle_->setReadOnly(!edicion);
}

void frmCausas::mostrarTexto(const QString& texto) {
    rtbDetalle_->setPlainText(paraArea(texto));
}

QString frmCausas::textoDelArea() const {
    // Reverses paraArea: every line feed becomes carriage return plus line feed, so each line
    // break counts as two units against kLargoMaximo.
    return rtbDetalle_->toPlainText().replace(QLatin1Char('\n'), kCrLf);
}

bool frmCausas::cargarArchivo(const QString& ruta) {
    const QString noEsTexto =
        QStringLiteral("El archivo elegido no es un archivo de texto: no se puede importar.");
    const QByteArray nombre = QFile::encodeName(ruta);
    // Looked at before opening: opening a pipe could wait for ever, and a device or a
    // folder has no text to give.
    struct stat st {};
    // On failure the code is kept in e for the message, and a missing file (ENOENT) gets its own
    // wording.
    if (::stat(nombre.constData(), &st) != 0) {
        const int e = errno;
        mensajes_.Error(errno == ENOENT ? QStringLiteral("El archivo elegido no existe.")
                                        : QStringLiteral("No se puede leer el archivo elegido."),
                        e);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        mensajes_.Atencion(QStringLiteral("Lo elegido es una carpeta, no un archivo de texto: no "
                                          "se puede importar."));
        return false;
    }
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        mensajes_.Atencion(QStringLiteral("Lo elegido es un dispositivo, no un archivo de texto: "
                                          "no se puede importar."));
        return false;
    }
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        mensajes_.Atencion(QStringLiteral("Lo elegido es una tubería o un conector, no un archivo "
                                          "de texto: no se puede importar."));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        mensajes_.Atencion(noEsTexto);
        return false;
    }
    // O_NONBLOCK keeps the open from waiting if a pipe has taken the file's place since stat.
    // O_NOCTTY stops a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        mensajes_.Error(QStringLiteral("No se puede leer el archivo elegido."), e);
        return false;
    }
    // What was opened is checked again: the name may have changed in between.
    QByteArray bytes;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    int errorLectura = 0;
    if (regular) {
        // Never more than the longest text can use, and one byte to tell it is more.
        bytes.resize(kBytesMaximos + 1);
        qint64 leidos = 0;
        while (leidos < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + leidos, size_t(bytes.size() - leidos));
            // A read interrupted by a signal is tried again. An error keeps errno, and end of file
            // (0) ends the loop with what was read.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                errorLectura = errno;
            if (n <= 0)
                break;
            leidos += n;
        }
        bytes.resize(leidos);
    }
    ::close(fd);
    // The descriptor is closed before any message on every path after a successful open.
    if (!regular) {
        mensajes_.Atencion(noEsTexto);
        return false;
    }
    if (errorLectura != 0) {
        mensajes_.Error(QStringLiteral("No se puede leer el archivo elegido."), errorLectura);
        return false;
    }
    if (bytes.size() > kBytesMaximos) {
        mensajes_.Atencion(QStringLiteral("El archivo es demasiado grande para importarlo: el "
                                          "texto admite hasta %1 caracteres.")
                               .arg(clsNotas::kLargoMaximo));
        return false;
    }
    // A decoded text may still exceed kLargoMaximo characters; Grabar cuts it when it is accepted.
    const std::optional<QString> texto = decodificar(bytes);
    if (!texto) {
        mensajes_.Atencion(noEsTexto);
        return false;
    }
    mostrarTexto(*texto);
    return true;
}

void frmCausas::AlEditar(bool nuevo) {
    if (nuevo)
        rtbDetalle_->setFocus();
}

void frmCausas::cmdImportar_Click() {
    const QString clase = QStringLiteral("Importar");
    // The folder last used for this class of choice is offered, and it is remembered only once a
    // file is chosen.
    const QString ruta = Dialogos::ElegirArchivo(QStringLiteral("Importar"),
                                                 Dialogos::CarpetaRecordada(clase),
                                                 QStringLiteral("Archivos TXT (*.txt)"));
    if (ruta.isEmpty()) {
        ModoEdicion(false);
        return;
    }
    Dialogos::RecordarCarpeta(clase, ruta);
    // A loaded file puts the screen in edit mode so the text can be reviewed before it is
    // accepted. A failed load leaves the area and the mode as they were.
    if (cargarArchivo(ruta))
        ModoEdicion(true);
}

// An empty area is not accepted, and says nothing.
bool frmCausas::Grabar() {
    QString texto = textoDelArea();
    if (texto.isEmpty())
        return false;
    // Example: 64502 units are cut to 64500. The cut is 64499 instead when unit 64500 is a high
    // surrogate or the carriage return of a pair. The cut text is shown and stored, and acceptance
    // still succeeds.
    if (texto.size() > clsNotas::kLargoMaximo) {
        mensajes_.Atencion(QStringLiteral("El texto ingresado supera el máximo permitido."));
        texto = primeros(texto, clsNotas::kLargoMaximo);
        mostrarTexto(texto);
    }
    notas_.setDetalle(texto);
    notas_.Grabar();
    return true;
}

void frmCausas::Deshacer() {
    // The area goes back to the last text that was read or accepted, which detalle holds.
    rtbDetalle_->clear();
    mostrarTexto(notas_.detalle());
}

void frmCausas::Borrar() {
    // Only the working copy is emptied. detalle is cleared as well, so a later Deshacer shows an
    // empty area.
    notas_.Eliminar();
    rtbDetalle_->clear();
    notas_.setDetalle(QString());
}

void frmCausas::Salir() {
    accept();
}
