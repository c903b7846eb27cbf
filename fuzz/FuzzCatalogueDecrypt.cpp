// Catalogue and transport decryption: any text handed to the AES-128 text cipher (an
// encrypted catalogue resource, a backup from the web service) or to the save store's cipher
// either decodes or is refused; what decodes encrypts back to a text that decodes the same.

#include "fuzz/FuzzTarget.h"

#include <string>

#include "core/EncryptedPrefs.h"
#include "core/MarroUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    if (const auto plain = MarroUtil::AES128_Decode(text)) {
        const auto again = MarroUtil::AES128_Decode(MarroUtil::AES128_Encode(plain.Value()));
        fuzz::Expect(again && again.Value() == plain.Value(), "a decoded text encodes back to itself");
    }
    if (const auto plain = EncryptedPrefs::Enc::DecryptString(text)) {
        const auto again = EncryptedPrefs::Enc::DecryptString(EncryptedPrefs::Enc::EncryptString(plain.Value()));
        fuzz::Expect(again && again.Value() == plain.Value(), "a save entry encrypts back to itself");
    }
    return 0;
}
