/*
 * Stores one registry value and turns a failed write into a message box and a result instead of an
 * exception. saveSetting tries the write, and tellFailure picks the box and says whether to try
 * again. There is no limit on attempts, but each new one needs the user's Retry.
 */
#include "core/saved_setting.h"

#include "core/till.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace core {

using namespace platform::literals;

namespace {

// A write that failed, told; true when the user asks for it to be written again.
bool tellFailure(Till& till, const platform::RegistryWriteError& error, const SettingTexts& texts,
                 bool retry) {
    // No Retry is offered here even when `retry` is set: the value is already in the file, so
    // false ends the save.
    if (error.inPlace()) {
        till.boxes.show(texts.stored +
                            " asetustiedostoon, mutta levy ei vahvistanut "
                            "tallennusta: "_w +
                            error.what() +
                            ".\r\nArvo on käytössä, mutta sähkökatkon jälkeen voi olla voimassa "
                            "aiempi arvo. Tarkista levy ja sen vapaa tila."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return false;
    }
    const std::string prompt =
        texts.notStored + ": " + error.what() + ".\r\n" + texts.notStoredMeans;
    if (!retry) {
        till.boxes.show(prompt, ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
        return false;
    }
    return till.boxes.show(prompt + "\r\nVapauta levytilaa ja valitse Uudelleen."_w,
                           ui::kRetryCancel + ui::kIconStop, " VIRHETILANNE") == ui::kAnswerRetry;
}

}  // namespace

SettingSaved saveSetting(Till& till, const std::string& section, const std::string& key,
                         const std::string& value, const SettingTexts& texts, bool retry) {
    for (;;) {
        try {
            till.registry.set(section, key, value);
            return SettingSaved::Stored;
        } catch (const platform::RegistryWriteError& error) {
            if (!tellFailure(till, error, texts, retry)) {
                // False covers both a value in place and one not stored, so the last error decides
                // which is returned.
                return error.inPlace() ? SettingSaved::InPlace : SettingSaved::NotStored;
            }
        }
    }
}

}  // namespace core
