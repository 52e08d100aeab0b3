// Draws the program's pictures as PNG files (normal and high-DPI sizes) into a folder.
// The PNGs are committed beside iconos.qrc; run this again only to change a picture:
//   g++ -std=c++20 -fPIC generar_iconos.cpp $(pkg-config --cflags --libs Qt6Gui) -o gen
//   QT_QPA_PLATFORM=offscreen ./gen ../png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <functional>

namespace {

using Dibujo = std::function<void(QPainter&)>;

// Palette shared by every drawing below. Each drawing works in a 32 by 32 unit grid that guardar
// scales to the image's pixel size, so coordinates here never depend on the output size.
const QColor kVerde(46, 125, 50);
const QColor kRojo(198, 40, 40);
const QColor kAzul(21, 101, 192);
const QColor kGris(55, 71, 79);
const QColor kGrisClaro(144, 164, 174);
const QColor kAmarillo(249, 168, 37);
const QColor kTeal(0, 128, 128);
const QColor kPapel(250, 250, 245);

// Round caps and joins keep the ends and corners of strokes soft, which matters most once a
// 32-unit drawing is scaled down to 16 pixels.
QPen trazo(const QColor& c, qreal ancho) {
    return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a sheet whose top-right corner is folded; the fold is 30% of the width. For r = (4, 2, 18,
// 24) the fold is 5.4 units, and the ruled lines fall at y = 10.4, 14.4, 18.4 and 22.4: the next
// one, 26.4, is past the limit of 24, which is the bottom less 2.
void hoja(QPainter& p, const QRectF& r, bool lineas = true) {
    QPainterPath path;
    const qreal doblez = r.width() * 0.3;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - doblez, r.top());
    path.lineTo(r.right(), r.top() + doblez);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(trazo(kGris, 1.5));
    p.setBrush(kPapel);
    p.drawPath(path);
    // These two strokes draw the crease of the folded corner, which the filled outline alone does
    // not show.
    p.drawLine(QPointF(r.right() - doblez, r.top()), QPointF(r.right() - doblez, r.top() + doblez));
    p.drawLine(QPointF(r.right() - doblez, r.top() + doblez), QPointF(r.right(), r.top() + doblez));
    if (!lineas)
        return;
    p.setPen(trazo(kGrisClaro, 1.5));
    for (qreal y = r.top() + doblez + 3; y < r.bottom() - 2; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// Filled circle of radius 8 with no outline. Callers paint their white symbol on it afterwards, so
// it must be drawn first.
void insignia(QPainter& p, const QPointF& centro, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centro, 8, 8);
}

// The two diagonals reach r units from the centre on each axis, so the cross spans 2r. For
// example, r = 10 at (16, 16) covers 6 to 26.
void cruz(QPainter& p, const QPointF& c, qreal r, const QColor& color, qreal ancho) {
    p.setPen(trazo(color, ancho));
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(r, -r), c + QPointF(-r, r));
}

// The outline is the fill colour darkened by a factor of 130, so every triangle's edge matches its
// own colour.
void triangulo(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& color) {
    p.setPen(trazo(color.darker(130), 1.5));
    p.setBrush(color);
    p.drawPolygon(QPolygonF({a, b, c}));
}

// Open-topped tray shared by exportar and importar; only the arrow's direction and colour tell
// those two apart.
void bandeja(QPainter& p) {
    p.setPen(trazo(kGris, 2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(4, 18);
    path.lineTo(4, 28);
    path.lineTo(28, 28);
    path.lineTo(28, 18);
    p.drawPath(path);
}

// The arrowhead is two strokes from the tip, each 6 units back along the unit direction u and 6
// units out along its normal n. desde and hasta must differ, because largo divides. For {16, 22}
// to {16, 4}, u = (0, −1) and n = (1, 0), so the strokes end at (22, 10) and (10, 10).
void flecha(QPainter& p, QPointF desde, QPointF hasta, const QColor& color) {
    p.setPen(trazo(color, 3.5));
    p.drawLine(desde, hasta);
    const QPointF d = hasta - desde;
    const qreal largo = std::hypot(d.x(), d.y());
    const QPointF u = d / largo;
    const QPointF n(-u.y(), u.x());
    p.drawLine(hasta, hasta - u * 6 + n * 6);
    p.drawLine(hasta, hasta - u * 6 - n * 6);
}

// A closed book is a teal cover with a paper edge at the bottom. An open book is two curved pages
// meeting at the spine, x = 16.
void libro(QPainter& p, bool abierto) {
    if (!abierto) {
        p.setPen(trazo(kTeal.darker(150), 1.5));
        p.setBrush(kTeal);
        p.drawRoundedRect(QRectF(7, 4, 19, 24), 2, 2);
        p.setBrush(kPapel);
        p.drawRect(QRectF(9, 25, 17, 3));
        p.setPen(trazo(kPapel, 1.5));
        p.drawLine(QPointF(12, 10), QPointF(22, 10));
        return;
    }
    p.setPen(trazo(kTeal.darker(150), 1.5));
    p.setBrush(kPapel);
    QPainterPath izq, der;
    izq.moveTo(16, 9);
    izq.quadTo(10, 5, 3, 7);
    izq.lineTo(3, 26);
    izq.quadTo(10, 24, 16, 28);
    izq.closeSubpath();
    der.moveTo(16, 9);
    der.quadTo(22, 5, 29, 7);
    der.lineTo(29, 26);
    der.quadTo(22, 24, 16, 28);
    der.closeSubpath();
    p.drawPath(izq);
    p.drawPath(der);
    p.setPen(trazo(kGrisClaro, 1.2));
    // Three text lines per page, at y = 12, 16 and 20, each tilted by one unit toward the spine.
    for (qreal y = 12; y < 24; y += 4) {
        p.drawLine(QPointF(6, y), QPointF(13, y + 1));
        p.drawLine(QPointF(19, y + 1), QPointF(26, y));
    }
}

// Maps each picture's name, which becomes the prefix of its file names, to its drawing. QMap keeps
// its keys sorted, so the files are written in alphabetical order.
QMap<QString, Dibujo> dibujos() {
    QMap<QString, Dibujo> d;
    // The plus is centred on the badge at (22, 22), with arms 4.5 units long, so it stays inside
    // the badge's radius of 8.
    d["agregar"] = [](QPainter& p) {
        hoja(p, QRectF(4, 2, 18, 24));
        insignia(p, QPointF(22, 22), kVerde);
        p.setPen(trazo(Qt::white, 2.5));
        p.drawLine(QPointF(22, 17.5), QPointF(22, 26.5));
        p.drawLine(QPointF(17.5, 22), QPointF(26.5, 22));
    };
    // anterior and siguiente are mirror images across x = 16.
    d["anterior"] = [](QPainter& p) { triangulo(p, {23, 5}, {23, 27}, {8, 16}, kAzul); };
    d["siguiente"] = [](QPainter& p) { triangulo(p, {9, 5}, {9, 27}, {24, 16}, kAzul); };
    // inicio and final add a bar on the side the triangle points to. The triangle is shifted by 3
    // units to leave room for the bar.
    d["inicio"] = [](QPainter& p) {
        triangulo(p, {26, 5}, {26, 27}, {11, 16}, kAzul);
        p.setPen(trazo(kAzul.darker(130), 4));
        p.drawLine(QPointF(7, 6), QPointF(7, 26));
    };
    d["final"] = [](QPainter& p) {
        triangulo(p, {6, 5}, {6, 27}, {21, 16}, kAzul);
        p.setPen(trazo(kAzul.darker(130), 4));
        p.drawLine(QPointF(25, 6), QPointF(25, 26));
    };
    // The pencil is drawn upright around the origin. Translating before rotating makes it turn 45
    // degrees about the picture's centre. Leaving the transform set is harmless, because guardar
    // gives each image its own painter.
    d["modificar"] = [](QPainter& p) {
        p.translate(16, 16);
        p.rotate(45);
        p.setPen(trazo(kGris, 1.5));
        p.setBrush(kAmarillo);
        p.drawRect(QRectF(-4, -13, 8, 19));
        p.setBrush(QColor(239, 154, 154));
        p.drawRect(QRectF(-4, -16, 8, 4));
        QPolygonF punta({QPointF(-4, 6), QPointF(4, 6), QPointF(0, 14)});
        p.setBrush(QColor(255, 224, 178));
        p.drawPolygon(punta);
        p.setBrush(kGris);
        p.drawPolygon(QPolygonF({QPointF(-1.5, 11), QPointF(1.5, 11), QPointF(0, 14)}));
    };
    // A red X with arms of 10 units and a thick stroke, so it still reads at 16 pixels.
    d["eliminar"] = [](QPainter& p) { cruz(p, {16, 16}, 10, kRojo, 5); };
    d["aceptar"] = [](QPainter& p) {
        p.setPen(trazo(kVerde, 5));
        p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(13, 25), QPointF(27, 7)}));
    };
    d["exportar"] = [](QPainter& p) {
        bandeja(p);
        flecha(p, {16, 22}, {16, 4}, kVerde);
    };
    d["importar"] = [](QPainter& p) {
        bandeja(p);
        flecha(p, {16, 3}, {16, 22}, kAzul);
    };
    d["cancelar"] = [](QPainter& p) {
        p.setPen(trazo(kRojo, 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        p.drawLine(QPointF(8.5, 8.5), QPointF(23.5, 23.5));
    };
    // A door with a knob and a green arrow leaving it. The arrow is drawn last so it crosses over
    // the door's edge.
    d["salir"] = [](QPainter& p) {
        p.setPen(trazo(QColor(93, 64, 55), 1.5));
        p.setBrush(QColor(161, 136, 127));
        p.drawRect(QRectF(4, 3, 14, 26));
        p.setBrush(kAmarillo);
        p.drawEllipse(QPointF(15, 17), 1.5, 1.5);
        flecha(p, {14, 16}, {29, 16}, kVerde);
    };
    // The handle is drawn before the lens, so the lens covers the handle's inner end.
    d["consultar"] = [](QPainter& p) {
        p.setPen(trazo(kGris, 4.5));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(trazo(kGris, 2.5));
        p.setBrush(QColor(187, 222, 251));
        p.drawEllipse(QPointF(13, 13), 9, 9);
    };
    // Four rows at y = 6, 13, 20 and 27. The pen is cleared for each square and set again for each
    // line, because both change inside the loop.
    d["detallar"] = [](QPainter& p) {
        for (int i = 0; i < 4; ++i) {
            const qreal y = 6 + i * 7;
            p.setPen(Qt::NoPen);
            p.setBrush(kTeal);
            p.drawRect(QRectF(3, y - 2, 4, 4));
            p.setPen(trazo(kGris, 2.5));
            p.drawLine(QPointF(11, y), QPointF(29, y));
        }
    };
    // The second sheet is drawn after the first, so it covers the first one's lower-right part.
    d["copiar"] = [](QPainter& p) {
        hoja(p, QRectF(3, 2, 16, 21));
        hoja(p, QRectF(12, 9, 16, 21));
    };
    // Sheets without rules, so the red cross stays clear over them.
    d["eliminartodos"] = [](QPainter& p) {
        hoja(p, QRectF(2, 2, 15, 20), false);
        hoja(p, QRectF(7, 6, 15, 20), false);
        cruz(p, {21, 21}, 7, kRojo, 4);
    };
    // A sheet with a teal block standing for a filled-in field.
    d["formulario"] = [](QPainter& p) {
        hoja(p, QRectF(5, 2, 22, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        p.drawRect(QRectF(8, 10, 10, 4));
    };
    // A blue body with a cut top-right corner and two paper panels, one at the top with a small
    // grey slot and one at the bottom.
    d["generar"] = [](QPainter& p) {
        p.setPen(trazo(kAzul.darker(150), 1.5));
        p.setBrush(kAzul);
        QPainterPath path;
        path.moveTo(4, 4);
        path.lineTo(24, 4);
        path.lineTo(28, 8);
        path.lineTo(28, 28);
        path.lineTo(4, 28);
        path.closeSubpath();
        p.drawPath(path);
        p.setBrush(kPapel);
        p.drawRect(QRectF(9, 4, 13, 9));
        p.setBrush(kGrisClaro);
        p.drawRect(QRectF(17, 5.5, 3, 6));
        p.setBrush(kPapel);
        p.drawRect(QRectF(8, 17, 16, 11));
    };
    // The paper is drawn first so the printer body covers its lower half. The output sheet comes
    // after the body and lies in front of it.
    d["imprimir"] = [](QPainter& p) {
        hoja(p, QRectF(9, 2, 14, 12), false);
        p.setPen(trazo(kGris, 1.5));
        p.setBrush(kGrisClaro);
        p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
        p.setBrush(kPapel);
        p.drawRect(QRectF(9, 20, 14, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(kVerde);
        p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
    };
    // The three states of a section differ by shape as well as by colour, so that they read
    // apart at the tree's size and for a user who does not tell green from amber: a round
    // green badge with a tick (complete), an amber triangle with "!" (incomplete), a blank
    // sheet with a dashed outline (empty).
    d["lleno"] = [](QPainter& p) {
        // The white pen around the badge separates it from the sheet beneath. The badge's radius
        // of 10 at (21, 21) reaches x = 31, still inside the 32-unit grid.
        hoja(p, QRectF(2, 1, 16, 21));
        p.setPen(trazo(Qt::white, 2));
        p.setBrush(kVerde);
        p.drawEllipse(QPointF(21, 21), 10, 10);
        p.setPen(trazo(Qt::white, 3.2));
        p.drawPolyline(QPolygonF({QPointF(15.5, 21), QPointF(19.5, 25), QPointF(26.5, 17)}));
    };
    // A dashed outline, 2.2 units on and 1.8 off, with a white fill and no sheet or badge: the
    // only one of the three states drawn without hoja.
    d["vacio"] = [](QPainter& p) {
        QPen borde = trazo(kGris, 1.8);
        borde.setDashPattern({2.2, 1.8});
        p.setPen(borde);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 20, 26));
    };
    // The triangle overlaps the sheet's lower right and reaches 31.5 units, just inside the grid.
    // The "!" is a stroke plus a round-capped point.
    d["incompleto"] = [](QPainter& p) {
        hoja(p, QRectF(2, 1, 16, 21));
        p.setPen(trazo(Qt::white, 2));
        p.setBrush(kAmarillo);
        p.drawPolygon(QPolygonF({QPointF(21, 8), QPointF(31.5, 30), QPointF(10.5, 30)}));
        p.setPen(trazo(kGris, 3.2));
        p.drawLine(QPointF(21, 15.5), QPointF(21, 22.5));
        p.drawPoint(QPointF(21, 26.8));
    };
    // The message boxes' pictures, drawn here like the others so that they stay sharp at any
    // scale (Qt's own are small bitmaps blown up on denser screens).
    d["informacion"] = [](QPainter& p) {
        // drawPoint with a 4-unit round-capped pen gives the dot of the "i" above its stem.
        p.setPen(trazo(kAzul.darker(130), 1.5));
        p.setBrush(kAzul);
        p.drawEllipse(QPointF(16, 16), 14, 14);
        p.setPen(trazo(Qt::white, 4));
        p.drawPoint(QPointF(16, 9));
        p.drawLine(QPointF(16, 14.5), QPointF(16, 23.5));
    };
    // The hook is two cubic curves from the upper left down to (16, 20). NoBrush is needed because
    // a painter path would otherwise be filled with the blue brush.
    d["pregunta"] = [](QPainter& p) {
        p.setPen(trazo(kAzul.darker(130), 1.5));
        p.setBrush(kAzul);
        p.drawEllipse(QPointF(16, 16), 14, 14);
        p.setPen(trazo(Qt::white, 3.4));
        p.setBrush(Qt::NoBrush);
        QPainterPath gancho;
        gancho.moveTo(11.5, 12.5);
        gancho.cubicTo(11.5, 6.5, 21, 6.5, 21, 12);
        gancho.cubicTo(21, 15.5, 16, 16, 16, 20);
        p.drawPath(gancho);
        p.drawPoint(QPointF(16, 25.2));
    };
    // The triangle uses nearly the whole grid, from 1 to 31, to match the size of the round
    // message pictures.
    d["advertencia"] = [](QPainter& p) {
        p.setPen(trazo(kAmarillo.darker(140), 1.5));
        p.setBrush(kAmarillo);
        p.drawPolygon(QPolygonF({QPointF(16, 2), QPointF(31, 29), QPointF(1, 29)}));
        p.setPen(trazo(kGris, 3.6));
        p.drawLine(QPointF(16, 11), QPointF(16, 20));
        p.drawPoint(QPointF(16, 24.8));
    };
    d["error"] = [](QPainter& p) {
        p.setPen(trazo(kRojo.darker(130), 1.5));
        p.setBrush(kRojo);
        p.drawEllipse(QPointF(16, 16), 14, 14);
        cruz(p, {16, 16}, 6, Qt::white, 4);
    };
    // A section copied from another declaration, not reviewed yet: a blue magnifying glass.
    d["revisar"] = [](QPainter& p) {
        // The lens fill is white at alpha 220, so the sheet's lines show faintly through the
        // glass.
        hoja(p, QRectF(4, 2, 18, 24));
        p.setPen(trazo(kAzul, 3));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QPointF(20, 19), 6, 6);
        p.drawLine(QPointF(24.5, 23.5), QPointF(30, 29));
    };
    d["causa"] = [](QPainter& p) {
        triangulo(p, {16, 3}, {30, 28}, {2, 28}, kAmarillo);
        p.setPen(trazo(kGris, 3));
        p.drawLine(QPointF(16, 11), QPointF(16, 19));
        p.drawPoint(QPointF(16, 24));
    };
    d["arriba"] = [](QPainter& p) { triangulo(p, {16, 7}, {28, 25}, {4, 25}, kGris); };
    d["abajo"] = [](QPainter& p) { triangulo(p, {4, 7}, {28, 7}, {16, 25}, kGris); };
    // Five lines of different lengths at y = 11, 15, 19, 23 and 27 on an unruled sheet, so they
    // read as text rather than rules.
    d["lt"] = [](QPainter& p) {
        hoja(p, QRectF(4, 2, 24, 28), false);
        p.setPen(trazo(kGris, 2));
        const qreal largos[] = {18, 14, 18, 10, 16};
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(8, 11 + i * 4), QPointF(8 + largos[i], 11 + i * 4));
    };
    d["cerrado"] = [](QPainter& p) { libro(p, false); };
    d["abierto"] = [](QPainter& p) { libro(p, true); };
    return d;
}

// The program's own icon sits outside the map, because it is written at its own list of sizes: a
// rounded teal square shaded from top to bottom, with a sheet and a V-shaped mark.
void programa(QPainter& p) {
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, kTeal.lighter(130));
    g.setColorAt(1, kTeal.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    hoja(p, QRectF(8, 5, 16, 22));
    p.setPen(trazo(kTeal.darker(140), 3));
    p.drawPolyline(QPolygonF({QPointF(11, 13), QPointF(16, 22), QPointF(21, 13)}));
}

void barra(QPainter& p, const QSizeF& tam) {
    QLinearGradient g(0, 0, tam.width(), 0);
    g.setColorAt(0, kTeal.darker(160));
    g.setColorAt(0.5, kTeal);
    g.setColorAt(1, kTeal.darker(160));
    p.fillRect(QRectF(QPointF(0, 0), tam), g);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(6, 0), QPointF(6, tam.height()));
    p.drawLine(QPointF(tam.width() - 6, 0), QPointF(tam.width() - 6, tam.height()));
    p.save();
    p.translate(tam.width() / 2 + 8, tam.height() - 16);
    p.rotate(-90);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(22);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(220, 220, 220));
    p.drawText(QPointF(0, 0), QStringLiteral("Velmora"));
    p.restore();
}

// The image is logico × escala pixels. The painter is scaled so the drawing's units fill it. A
// 16-pixel icon from 32 units is drawn at 0.5, and barra@2x, at 96 by 800 pixels from 48 by 400
// units, is drawn at 2. The transparent fill is needed because a new QImage's pixels are
// uninitialised. The PNG format follows from the file name's suffix.
bool guardar(const QString& carpeta, const QString& nombre, QSize logico, int escala,
             const std::function<void(QPainter&)>& pintar, QSizeF unidades) {
    QImage img(logico * escala, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(img.width() / unidades.width(), img.height() / unidades.height());
    pintar(p);
    p.end();
    return img.save(QDir(carpeta).filePath(nombre));
}

} // namespace

// Painting text needs a QGuiApplication for fonts. The program exits with 2 when no folder is
// given, 1 if any file failed to save, and 0 otherwise.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(carpeta);
    bool ok = true;
    const auto todos = dibujos();
    // The message boxes' pictures are 32 points or more (48 on some styles): 128 pixels too,
    // for 200 %.
    const QStringList grandes = {"informacion", "pregunta", "advertencia", "error"};
    // Every picture is written at 16, 32 and 64 pixels, and the message-box pictures at 128 as
    // well, as name_side.png. For example: error_128.png.
    for (auto it = todos.cbegin(); it != todos.cend(); ++it) {
        QList<int> lados = {16, 32, 64};
        if (grandes.contains(it.key()))
            lados << 128;
        for (int lado : lados)
            ok &= guardar(carpeta, QStringLiteral("%1_%2.png").arg(it.key()).arg(lado),
                          QSize(lado, lado), 1, it.value(), QSizeF(32, 32));
    }
    // The program icon gets more sizes than the others, from 16 up to 256, because it is used at
    // more sizes outside the program.
    for (int lado : {16, 32, 48, 64, 128, 256})
        ok &= guardar(carpeta, QStringLiteral("programa_%1.png").arg(lado), QSize(lado, lado), 1,
                      programa, QSizeF(32, 32));
    const QSizeF unidadesBarra(48, 400);
    for (int escala : {1, 2})
        ok &= guardar(
            carpeta, escala == 1 ? QStringLiteral("barra.png") : QStringLiteral("barra@2x.png"),
            QSize(48, 400), escala, [&](QPainter& p) { barra(p, unidadesBarra); }, unidadesBarra);
    // ok has accumulated every guardar result through &=, so a single failed save makes the exit
    // code 1.
    return ok ? 0 : 1;
}
