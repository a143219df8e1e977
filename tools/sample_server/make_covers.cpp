// cinaro-sample-covers: draws the sample catalogue's cover pictures.
// Run from the source tree after changing the catalogue:
//   cinaro-sample-covers tools/sample_data
// Each film with "Cover: ja" gets covers/dvd<uid>.jpg (small) and
// covers/xxl<uid>.jpg (large), a colour field with the title.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <filesystem>

#include "tools/sample_server/sample_server.h"

namespace {
// Draws a vertical gradient whose hue comes from the UID, e.g. UID 10 gives 470 % 360 = 110; the
// bottom colour is the top darkened by a factor of 2.6.
QImage Draw(const sample::Film& f, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QColor top = QColor::fromHsv((f.uid * 47) % 360, 160, 200);
    QColor bottom = top.darker(260);
    QPainter p(&img);
    for (int y = 0; y < h; ++y) {
        // t runs from 0 to (h-1)/h, blending each pixel row linearly from top to bottom.
        double t = double(y) / h;
        p.setPen(QColor::fromRgbF(top.redF() * (1 - t) + bottom.redF() * t,
                                  top.greenF() * (1 - t) + bottom.greenF() * t,
                                  top.blueF() * (1 - t) + bottom.blueF() * t));
        p.drawLine(0, y, w, y);
    }
    p.setPen(Qt::white);
    QFont font("Liberation Sans");
    font.setBold(true);
    // Text sizes follow the height: 170 gives a 14-pixel title and 8-pixel year, 510 gives 42 and
    // 25.
    font.setPixelSize(h / 12);
    p.setFont(font);
    // For the small cover (120 wide, 170 high) the title box starts at x 10, y 17 and is 100 by 85
    // pixels; long titles wrap inside it.
    QRect box(w / 12, h / 10, w - w / 6, h / 2);
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromUtf8(Cp1252ToUtf8(f.title).c_str()));
    font.setBold(false);
    font.setPixelSize(h / 20);
    p.setFont(font);
    p.drawText(QRect(0, h - h / 6, w, h / 8), Qt::AlignCenter, QString::number(f.year));
    return img;
}
}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the program draw without a display; it must be set before
    // QGuiApplication is created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::filesystem::path data = argc > 1 ? std::filesystem::path(argv[1]) : sample::SourceDataFolder();
    std::vector<sample::Film> films;
    {
        // The server is used only to parse the catalogue; it never binds a port, and it is
        // destroyed after the films are copied out.
        sample::Server server(data);
        films = server.Films();
    }
    std::filesystem::create_directories(data / "covers");
    int written = 0;
    for (const sample::Film& f : films) {
        if (!f.cover) continue;
        std::string id = std::to_string(f.uid);
        // The || stops at the first failed save, so the large cover is not written when the small
        // one fails.
        if (!Draw(f, 120, 170).save(QString::fromStdString((data / "covers" / ("dvd" + id + ".jpg")).string()), "JPG", 80) ||
            !Draw(f, 360, 510).save(QString::fromStdString((data / "covers" / ("xxl" + id + ".jpg")).string()), "JPG", 75)) {
            std::fprintf(stderr, "cannot write the covers of %d\n", f.uid);
            return 1;
        }
        // Counts files, two per film with a cover.
        written += 2;
    }
    std::printf("%d covers written\n", written);
    return 0;
}
