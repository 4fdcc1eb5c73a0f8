#include "platform/pictures/JPEGImage.h"

#include "platform/base/Exception.h"
#include "platform/pictures/PictureLimits.h"

#include <csetjmp>
#include <cstdio>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Progressive files may hold any number of scans; a hostile one uses that to
// make decoding take forever.
constexpr int MaxScans = 1000;

// Everything libjpeg touches lives here, outside the frame that calls setjmp,
// so nothing in that frame is left indeterminate by a longjmp.
struct Decoder {
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    jpeg_progress_mgr progress {};
    std::jmp_buf jump {};
    char message[JMSG_LENGTH_MAX] {};
    bool tooLarge = false;
};

Decoder &DecoderOf(j_common_ptr info)
{
    return *static_cast<Decoder *>(info->client_data);
}

// libjpeg's own error_exit ends the process; we jump back to the decode call.
[[noreturn]] void JumpOut(j_common_ptr info)
{
    Decoder &decoder = DecoderOf(info);
    (*info->err->format_message)(info, decoder.message);
    std::longjmp(decoder.jump, 1);
}

// Warnings are silent, except that data ending early is a failure: libjpeg
// would go on and fill the missing rows with grey.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        JumpOut(info);
}

void OnProgress(j_common_ptr info)
{
    auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MaxScans) {
        Decoder &decoder = DecoderOf(info);
        std::snprintf(decoder.message, sizeof decoder.message, "more than %d scans", MaxScans);
        std::longjmp(decoder.jump, 1);
    }
}

// No object with a destructor is created in this frame after setjmp, so a
// longjmp back into it skips nothing. Returns false with decoder.message set.
bool DecodeInto(Decoder &decoder, const QByteArray &data, QImage &out)
{
    // libjpeg takes the length as unsigned long, 32 bits on 64-bit Windows.
    if (!std::in_range<unsigned long>(data.size())) {
        std::snprintf(decoder.message, sizeof decoder.message, "more data than libjpeg reads");
        return false;
    }
    decoder.info.err = jpeg_std_error(&decoder.errors);
    decoder.errors.error_exit = JumpOut;
    decoder.errors.emit_message = OnMessage;
    decoder.info.client_data = &decoder;
    if (setjmp(decoder.jump)) {
        jpeg_destroy_decompress(&decoder.info);
        return false;
    }
    jpeg_create_decompress(&decoder.info); // keeps err and client_data
    decoder.progress.progress_monitor = OnProgress;
    decoder.info.progress = &decoder.progress;
    jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&decoder.info, TRUE);
    // libjpeg refuses a zero side itself.
    if (!PictureSizeAllowed(decoder.info.image_width, decoder.info.image_height)) {
        decoder.tooLarge = true;
        jpeg_destroy_decompress(&decoder.info);
        return false;
    }
    decoder.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder.info);
    out = QImage(static_cast<int>(decoder.info.output_width), static_cast<int>(decoder.info.output_height),
                 QImage::Format_RGB888);
    if (out.isNull() || decoder.info.output_components != 3) {
        std::snprintf(decoder.message, sizeof decoder.message, "cannot hold the decoded picture");
        jpeg_destroy_decompress(&decoder.info);
        return false;
    }
    // QImage rows are padded to 32 bits; libjpeg's are not, so row by row.
    while (decoder.info.output_scanline < decoder.info.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(decoder.info.output_scanline));
        jpeg_read_scanlines(&decoder.info, &row, 1);
    }
    jpeg_finish_decompress(&decoder.info);
    jpeg_destroy_decompress(&decoder.info);
    return true;
}

} // namespace

QImage TJPEGImage::Decode(const QByteArray &data) const
{
    Decoder decoder;
    QImage image;
    if (!DecodeInto(decoder, data, image)) {
        // The header fields outlive jpeg_destroy_decompress.
        if (decoder.tooLarge)
            ThrowPictureTooLarge("JPEG", decoder.info.image_width, decoder.info.image_height);
        throw EInvalidGraphic(QStringLiteral("JPEG image is not valid: %1").arg(QString::fromUtf8(decoder.message)));
    }
    return image;
}
