#pragma once
// The campaign preview: the receipt-like lines, 38 columns wide, that the campaign window shows
// beside its fields and prints at the save. The top names the shop and the campaign, the header
// block its validity and benefit, and one section per limit dimension its chosen keys. A section
// built for the save also writes the dimension's limit list for the campaign file's writer.

#include <cstdint>
#include <string>
#include <vector>

namespace core {
struct Till;
}

namespace customers {

// The benefit fields as the window shows them.
struct CampaignPreviewHead {
    std::string startText;
    std::string endText;
    std::string percentText;
    std::string priceText;
};

// The top: the shop's header lines centred (the second and third only when not empty), a blank
// line, the campaign's name between two star lines and three empty lines.
std::vector<std::string> campaignPreviewTop(const core::Till& till, const std::string& name);

// Cuts the preview back to its first eight lines and adds the validity and the benefit, closed by
// a star line.
void addCampaignHeaderBlock(std::vector<std::string>& lines, const CampaignPreviewHead& head);

// The four limit dimensions in the order of the limit boxes.
struct CampaignDimension {
    char letter;
    int16_t previewMode;  // the mode of aseyht that adds the section
    std::string heading;
    std::string listFile;
    std::string caption;  // of its limit box
};
const std::vector<CampaignDimension>& campaignDimensions();

// A key of a dimension shown in a section: the line of the preview and the line of its limit list.
struct CampaignSectionKey {
    std::string previewLine;
    std::string listLine;
};

// The keys of `selection` with the dimension's letter, in their order, each as the register holds
// it now: a group or class key by its DALMO.005 number, a product by its code. A key whose record
// cannot be read, a product no longer in the register included, is left out.
std::vector<CampaignSectionKey> campaignSectionKeys(core::Till& till, char letter,
                                                    const std::vector<std::string>& selection);

// Replaces the preview's last line with the section: its heading, a dashed line, one line per key
// and an empty line.
void addCampaignSection(std::vector<std::string>& lines, const CampaignDimension& dimension,
                        const std::vector<CampaignSectionKey>& keys);

}  // namespace customers
