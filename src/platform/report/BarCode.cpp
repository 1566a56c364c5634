#include "platform/report/BarCode.h"

#include <zint.h>

#include <memory>

namespace report {

std::vector<bool> Code39Modules(const QString& text)
{
    QString data = text;
    if (data.size() >= 2 && data.startsWith(u'*') && data.endsWith(u'*'))
        data = data.mid(1, data.size() - 2);
    if (data.isEmpty())
        return {};
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_CODE39;
    const QByteArray bytes = data.toLatin1();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                        static_cast<int>(bytes.size())) >= ZINT_ERROR)
        return {};
    std::vector<bool> modules(static_cast<size_t>(symbol->width));
    for (int x = 0; x < symbol->width; ++x)
        modules[static_cast<size_t>(x)] = (symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1;
    return modules;
}

} // namespace report
