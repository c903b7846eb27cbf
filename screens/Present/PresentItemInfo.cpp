/*
 * Checks a present as it is built and turns its two item kinds into the captions and icon to show.
 * The constructor refuses bad data by throwing, so an object that exists began with a known kind
 * and a count in range, and the text and picture getters rely on that.
 */
#include "screens/Present/PresentItemInfo.h"

#include "core/CO.h"
#include "core/TextManager.h"

#include <stdexcept>

PresentItemInfo::PresentItemInfo(std::string presentID, std::string userID, std::string itemID, int itemCount,
                                 std::string en, std::string ja, engine::DateTime registDateTime)
    : PresentID(std::move(presentID)),
      UserID(std::move(userID)),
      ItemID(std::move(itemID)),
      ItemCount(itemCount),
      messageEN(std::move(en)),
      messageJA(std::move(ja)),
      RegistDateTime(registDateTime) {
    // The checks read the members, because the parameter itemID has already been moved from.
    if (ItemID != CO::ITEM_ID_GASOLINE && ItemID != CO::ITEM_ID_GOLD) throw std::invalid_argument("Invalid Item ID");
    // A count no present of ours has (none, a negative one that would take from the wallet,
    // one that could overflow it) is a broken or forged answer.
    if (ItemCount < MIN_ITEM_COUNT || ItemCount > MAX_ITEM_COUNT) throw std::invalid_argument("Invalid Item Count");
}

// With two kinds admitted, false here means gold; a third kind would need its own branch in each
// getter that asks this.
bool PresentItemInfo::IsGasoline() const { return ItemID == CO::ITEM_ID_GASOLINE; }

std::string PresentItemInfo::Message() const {
    return TextManager::InitialzedLanguage() == TextManager::LANGUAGE::JAPANESE ? messageJA : messageEN;
}

std::string PresentItemInfo::ItemName() const {
    return TextManager::Get(IsGasoline() ? TextManager::KEY::CAPTION_GASOLINE : TextManager::KEY::CAPTION_GOLD);
}

std::string PresentItemInfo::ItemDescription() const {
    return TextManager::Get(IsGasoline() ? TextManager::KEY::CAPTION_DESCRIPTION_GASOLINE
                                         : TextManager::KEY::CAPTION_DESCRIPTION_GOLD);
}

std::string PresentItemInfo::ImagePath() const {
    return std::string(IsGasoline() ? CO::FILE_PATH_ICON_GASOLINE : CO::FILE_PATH_ICON_GOLD);
}
