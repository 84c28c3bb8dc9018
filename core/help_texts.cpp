/*
 * Gives the Finnish help text that belongs to a help number, encoded in Windows-1252. The texts
 * stand in a table built at compile time, as UTF-8 and sorted by number, and a lookup bisects the
 * table and converts only the text it found. A compile-time check of the order guards the
 * bisection, so an entry put in the wrong place stops the build instead of making some numbers
 * impossible to find. A number without an entry gives an empty optional, which leaves the caller
 * to decide what to show.
 */
#include "core/help_texts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/text.h"
#include "platform/utf8_literal.h"

using namespace platform::literals;

namespace core {
namespace {

// One row of the table. Both members can be constant expressions, which lets the whole table be
// constexpr and its order be checked while compiling. Rows are written as {number, text}, so the
// order of the two members matters to every row below.
struct HelpText {
    // The key of the lookup, not a position: because of the gaps in the numbering, 9 stands at
    // index 7, 120 at index 117 and 169 at index 165. Indexing the table by number would therefore
    // give a wrong text.
    int16_t number;
    // A view of a string literal, which lives as long as the program, so the row owns nothing and
    // copies nothing. A new text with letters outside ASCII takes the _utf8 suffix like its
    // neighbours; plain ASCII has the same bytes in UTF-8 and does without. Where a long text is
    // split over two lines, the compiler joins the adjacent literals and the one suffix covers
    // both. Some texts end in a space, and nothing in this table or its lookup trims it.
    std::string_view text;  // UTF-8
};

// Ascending by number. 8 is missing on purpose (the sale window's payment hint stands there), and
// so are 119 and 137.
constexpr auto kHelpTexts = std::to_array<HelpText>({
    {1, "Anna asiakas tai hae se hakemistosta"},
    {2, "Anna tuotekoodi tai hae se hakemistosta"},
    {3, "Tuleeko vielä ostoksia vai pyydetäänkö maksu ?"_utf8},
    {4, "Ohjehinta tarvitaan mikäli aiotaan antaa alennuksia "_utf8},
    {5, "Ohjehinnasta asiakkaalle annettava alennus prosenteissa"},
    {6, "Asiakkaalta pyydettävä nettomyyntihinta määräyksikköä kohden"_utf8},
    {7, "Asiakkaan ostama määrä tuotetta tai palvelua"_utf8},
    {9, "Valitse oikea vaihtoehto maksutavan mukaan"},
    {10, "Anna tuotekoodi tai hae se hakemistosta"},
    {11, "Siirry alaspäin mikäli haluat perustaa tuotteen"_utf8},
    {12, "Siirry alaspäin mikäli haluat muuttaa tuotetta"_utf8},
    {13, "Tähän kohtaan tulee tuotteen tai palvelun nimitys"_utf8},
    {14, "Tuotteiden ryhmittely erilaisia raportteja varten"},
    {15, "Kuten tuoteryhmä mutta mahdollistaa toisen näkökulman"_utf8},
    {16, "Tuotteen verollinen ohjemyyntihinta ennen mahdollisia alennuksia"},
    {17, "Missä erissä tuotetta myydään, esimerkiksi kpl, kg, m3, l jne."_utf8},
    {18, "Mikä on tuotteen myynnistä valtiolle tilitettävä arvonlisävero"_utf8},
    {19, "Tuotteen veroton keskihankintahinta varasto- ja katelaskelmia varten"},
    {20, "Varaston määrä, jätetään tyhjäksi mikäli ei haluta varastokirjanpitoa"_utf8},
    {21, "Hälytysrajan alitus näkyy punaisena värinä kassaruudulla"_utf8},
    {22, "Koska tuote vanhenee tai on viimeistään inventoitava"_utf8},
    {23, "Anna tuotekoodi tai hae se hakemistosta"},
    {24, "Toimittajalta tullut tavaramäärä, lisätään varastoon "_utf8},
    {25, "Yksikköhinta, vaikuttaa tuotteen keskihankintahintaan "_utf8},
    {26, "Yhteensä = määrä * hinta = toimitetun rivin arvo"_utf8},
    {27, "Merkitse mikäli hinnoista pitää vähentää arvonlisävero tai ostoalennus"_utf8},
    {28, "Merkitse mikäli haluat nyt tarkistaa tuotteen vähittäismyyntihinnan"_utf8},
    {29, "Paljonko varastossa oli tavaraa ennen ostotapahtumaa "},
    {30, "Siirry alaspäin mikäli haluat lisätä henkilön"_utf8},
    {31, "Siirry alaspäin mikäli haluat muuttaa tietoja"_utf8},
    {32, "Tähän kohtaan tulee henkilön etu- ja sukunimet"_utf8},
    {33, "Anna käyttäjän henkilökohtainen salasana"_utf8},
    {34, "Merkitse ne toiminnot, joihin salasanalla pääsee sisälle"_utf8},
    {35, "Merkitse raporttiin valittavat kohteet "},
    {36, "Koko hakemisto, kulje nuolilla ja valitse enterillä tai paina esc "_utf8},
    {37,
     "Listalle on otettu vain hakuehdon täyttäneet, kulje nuolilla ja valitse enterillä tai paina "_utf8
     "esc"},
    {38, "Valitse raportti hakemistosta"},
    {39, "Muuta rajapäivämäärää + ja - näppäimillä"_utf8},
    {40, "Merkitse mikäli haluat tehdä rajauksia"_utf8},
    {41, "Paina jotain kirjainta kun haluat lopettaa tai lajittele hakunäppäimellä "_utf8},
    {42, "Vastaa kysymykseen"},
    {43, "Anna tarjouksen nimi tai hae hakemistosta"},
    {44, "Anna asiakasetu joko alennusprosenttina tai kiinteänä tarjoushintana "_utf8},
    {45, "Odota hetkinen ......."},
    {46, "Päivämääräraja tuli vastaan"_utf8},
    {47, "Valitse määriteltävä asiakokonaisuus"_utf8},
    {48, "Valitse määriteltävä asiakokonaisuus"_utf8},
    {49, "Merkitse mikäli et halua näyttää tietoja hakunäppäimen avulla tehtävässä haussa "_utf8},
    {50, "Anna haluamasi kuittiteksti (@ = myyjän nimihaku) "_utf8},
    {51, "Voit kirjoittaa tähän asiakkaan antaman tilausnumeron tai muun viitteen"_utf8},
    {52, "Valitse lajittelujärjestys"_utf8},
    {53, "Paina jotain kirjainta kun haluat lopettaa katselun"},
    {54, "Siirry palvelemaan seuraavaa asiakasta"},
    {55, "Peruuta ostokset tekemällä miinusmerkkinen hyvityskuitti"_utf8},
    {56, "Pyydä asiakasta valitsemaan käyttötapa"_utf8},
    {57,
     "Varmistuspyyntö, kysy kortinantajan varmennustunnus tai varmista omalla riskillä käyttäen "_utf8
     "tunnusta 9999 "},
    {58, "Kortinantajan antama toimialakoodi mikäli mainittu sopimuksessa"_utf8},
    {59, "Takaisin annettava rahasumma tai hyvitettävä myyntitili"_utf8},
    {60, "Anna kortin viimeinen voimassaolokuukausi muodossa kk/vv"},
    {61, "Tulosta käsillä olevan tositteen kaksoiskappale"_utf8},
    {62, "Anna muista erottuvat nimikirjaimet"},
    {63, "Tulosta kuittiprintterille asiakkaan myyntitiliote"},
    {64, "Miinustosite, maksa rahat takaisin tai hyvitä maksukortille"_utf8},
    {65, "Anna rahasumma, jolla myyntitiliä lyhennetään"_utf8},
    {66, "Anna kortin alkuosa tai hae tiedot hakemistosta"},
    {67, "Siirry alaspäin mikäli haluat perustaa kortin  "_utf8},
    {68, "Siirry alaspäin mikäli haluat muuttaa tietoja "_utf8},
    {69, "Tähän kohtaan tulee KORTINANTAJA pilkku KORTIN NIMITYS"_utf8},
    {70, "Onko kortinantaja kotimaassa toimiva luottolaitos tai pankki"},
    {71, "Mitä käyttötarkoitusta varten kortti on alunperin suunniteltu"_utf8},
    {72, "Mitkä käyttötavat hyväksytään tässä myyntipisteessä maksuvälineeksi"_utf8},
    {73, "Toimipisteen tai paikkakunnan nimi"},
    {74, "Pankin antama maksatus- tai palvelutunnus maksukorttitilityksiä varten"_utf8},
    {75, "Liiketunnusta voidaan tarkentaa antamalla myymälän numero"_utf8},
    {76, "Yritystunnus on lain mukaan pakollinen tieto laskulomakkeissa"},
    {77, "Sen pankin liittymätunnus johon maksukorttitilitykset lähetetään"_utf8},
    {78, "Laskulomakkeelle tuleva pankkiyhteystieto / ensimmäinen tilinumero"_utf8},
    {79, "Laskulomakkeelle tuleva pankkiyhteystieto / toinen tilinumero"},
    {80, "Anna toimittaja tai hae nimi hakemistosta"},
    {81, "Määrittele maksukortin kortinantaja liittymätunnuksen avulla"_utf8},
    {82, "Anna liittymätunnusta vastaavan kortinantajayhtiön nimi"_utf8},
    {83, "Mikä on kortilla tehtävän ostoksen vähimmäissumma"_utf8},
    {84, "Minkä maksusummasta alkaen on tarkistettava henkilöllisyys"_utf8},
    {85, "Mistä maksusummasta alkaen on tehtävä varmennuskysely"_utf8},
    {86, "Mikä on kortilla tehtävän ostoksen yläraja"_utf8},
    {87, "Mihin puhelinnumeroon soitetaan kun halutaan varmennus"},
    {88, "Korttiyhtiön kanssa tehdyn sopimuksen mukainen jäsenliikenumero"_utf8},
    {89, "Maksuehto ei ole tiedossa, mitä ehtoa käytetään ?"_utf8},
    {90, ""},
    {91, "Valuutasta käytettävä tunnus mk tai euro"_utf8},
    {92, "Tuleeko vielä ostoja vai tehdäänkö kuitti ?"_utf8},
    {93, "Muunnoskurssi siirtymävaiheen valuuttalaskentaa varten"_utf8},
    {94, "Tapahtumien luku "},
    {95, "Rivien muodostus "},
    {96, "Tuoterivien luku "},
    {97, "Myynnin laskenta "},
    {98, "Ilmoita varastomäärää ennen ostotapahtuman kirjausta "_utf8},
    {99, "Ilmoita varastomäärä ostotapahtuman jälkeen "_utf8},
    {100, "Koska tuote vanhenee tai on viimeistään inventoitava"_utf8},
    {101, "Anna osoitetarraan kirjoitettavat tiedot"},
    {102, "Vapaata tilaa muistiinpanoja varten"},
    {103, "Tietojen ryhmittely erilaisia raportteja varten"},
    {104, "Mukaan otetaan kaikki rivit joista löytyy tämä teksti"_utf8},
    {105, "Mukaan tulevan rivin summan on oltava vähintään nyt annettu raja-arvo"_utf8},
    {106, "Mukaan tulevan rivin summa ei saa ylittää nyt annettua raja-arvoa"_utf8},
    {107, "Mikäli tavarantoimituksen tiedot toimitetaan siirtotiedoston avulla"_utf8},
    {108, "Rahasumma / maksukortti / rahalaitoksen nimi"},
    {109, "Tila asiakaskohtaisia lisämerkintöjä varten"_utf8},
    {110, "Muussa tapauksessa määrittely koskee vain tätä korttia"_utf8},
    {111, "Annetusta ostohinnasta saatava arvonlisäverovähennys"_utf8},
    {112, "Annetusta ostohinnasta saatava vuosialennus"},
    {113, "Hinnoittelukerroin ostohinnasta verollisen myyntihintaan"},
    {114, "Muuta tuotteen verollista vähittäismyyntihintaa"_utf8},
    {115, "Pankkiin siirrettävän korttimaksutilityksen tiedostonimi ilman päätettä"_utf8},
    {116, "Pankista takaisin tulevan korttimaksupalautteen tiedostonimi ilman päätettä"_utf8},
    {117, "Käyttökieltoon asetettujen korttien varoitustiedoston nimi ilman päätettä"_utf8},
    {118, "Pankkitilille saapuneiden viitemaksutilitysten tiedostonimi ilman päätettä"_utf8},
    {120, "Anna asiakaskohtainen alennusprosentti "},
    {121, "Anna toimittajakohtainen alennusprosentti "},
    {122, "Merkitse mikäli haluat samalla suorittaa inventoinnin"_utf8},
    {123, "Anna uuden myyjän salasana"_utf8},
    {124, "Muuta mikäli haluat pyöristää kaupan loppusummaa"_utf8},
    {125, "Merkitse miten haluat määritellä hinnoittelulähtökohdan"_utf8},
    {126, "Annetusta ostohinnasta saatava alennus"},
    {127, "Toimittajan bruttomyyntihinta "},
    {128, "Onko kyseessä maksuvälineeksi tarkoitettu kortti "_utf8},
    {129, "Onko kortilla mahdollisuus nostaa käteistä rahaa "_utf8},
    {130, "Anna rajaus tai rajaa hakemiston avulla"},
    {131, "Merkitse asiakasetuun rajattavat kohteet painamalla välilyöntinäppäintä"_utf8},
    {132, "Myymälän virallinen nimi, tulostuu kuitteihin ja laskuihin"_utf8},
    {133, "Myymälän postiosoite, tulostuu kuitteihin ja laskuihin"_utf8},
    {134, "Myymälän tunnus, yksilöi tarvittaessa ketjuun kuuluvat myymälät"_utf8},
    {135, "Kassan tunnus , yksilöi myymälässä olevat myyntipisteet"_utf8},
    {136, "Se hakemisto jonne kaikki kassatapahtumat keskitetysti tallennetaan"},
    {138, "Laskulomakkeelle tulostettava yliaikakorko -%"},
    {139, "Laskulomakkeelle tulostettava puhelinnumero"},
    {140, "Laskulomakkeelle tulostettava fax -numero"},
    {141, "Laskulomakkeelle tulostettava huomautusteksti"},
    {142, "Kirjoitetaanko käteiskassatapahtumista paperikuitti ?"_utf8},
    {143, "Kirjoitetaanko ostotapahtumista paperikuitti ?"},
    {144, "Kirjoitetaanko inventointitapahtumista paperikuitti ?"},
    {145, "Kirjoitetaanko henkilön sisään/uloskirjautumisesta paperikuitti ?"_utf8},
    {146, "Kirjoitetaanko asiakkaan nimi kuitille mikäli nimi on tiedossa ?"_utf8},
    {147, "Saako nollata saldot mikäli rajapäivän jälkeen ei löydy yhtään tapahtumaa ?"_utf8},
    {148, "Saako poistaa tiedot mikäli rajapäivän jälkeen ei löydy yhtään tapahtumaa ?"_utf8},
    {149, "Tulosta laskusta yksi kopio kirjoittimelle "},
    {150, "Tulosta myyntitapahtumasta käteislasku kirjoittimelle "_utf8},
    {151, "Valitse lasku ja päätä haluatko tulostaa kopion paperille tai poistaa laskun "_utf8},
    {152, "Valitse kokoomalaskutettava asiakas ja päätä haluatko tehdä nyt laskun "_utf8},
    {153, "Kirjaa tavaran tuloa koskevat tiedot tai nollaa päiväys "_utf8},
    {154, "Muuta valitun myyntirivin tietoja "},
    {155, "Tässä on mahdollista muuttaa asiakkaan maksuehto"_utf8},
    {156, "Merkitse mikäli haluat poistaa tuotteen hakemistosta"_utf8},
    {157, "Anna rahasumma joka nostetaan käteisenä kassasta "_utf8},
    {158, "Vahvista käteisnosto tai lue maksukortti"_utf8},
    {159, "Anna vapaamuotoinen tekstirivi"},
    {160, "Vahvista käteispano painamalla enter"_utf8},
    {161, "Anna rahasumma joka pannaan käteisenä kassaan "_utf8},
    {162, "Erittelyjen tulostus "},
    {163, "Haluatko kohdistaa sisällä oleviin ostotilauksiin ?"_utf8},
    {164, "Tulostetaanko pankkisiirtolomake laskun yhteyteen ?"},
    {165, "Poistu lisätiedoista painamalla § -merkkiä"_utf8},
    {166, "Milloin tavara tai palvelu on luovutettu asiakkaalle"},
    {167, "Pyydä puutuva summa käteisellä tai maksukortilla"_utf8},
    {168, "Anna osasumma joka maksetaan kortilla "},
    {169, "Ota korttimaksu vastaan"},
});

// Compares each row with the one before it, which is enough to prove the order of the whole table,
// since "less than" carries over from pair to pair. It has to be constexpr to be usable in the
// static_assert below, and it costs nothing at run time.
constexpr bool ascending() {
    // Starts at 1 because the body reads row i - 1; starting at 0 would wrap the unsigned index
    // and read outside the array.
    for (std::size_t i = 1; i < kHelpTexts.size(); ++i) {
        // Equal numbers are refused as well as falling ones: of two rows with the same number, the
        // lookup would stop at the first and the second could not be reached. Gaps pass, as with 7
        // followed by 9.
        if (kHelpTexts[i - 1].number >= kHelpTexts[i].number) return false;
    }
    return true;
}
// With rows out of order, bisection could discard the half that holds the wanted number and report
// it as missing. A new text therefore goes in at its number's place, not at the end of the table,
// unless its number is the highest.
static_assert(ascending(), "the help texts are looked up by bisection");

}  // namespace

// Takes any int16_t, zero and negative numbers included, and answers those without a row with
// nullopt, so callers need no range check beforehand. The text is returned as a string of its own,
// and changing it does not touch the table.
std::optional<std::string> helpTableText(int16_t helpNumber) {
    // Finds the first row whose number is not below helpNumber, in about eight comparisons for the
    // 166 rows. The lambda takes the row first and the number second because std::lower_bound
    // calls it that way, which also spares building a HelpText just to search for it.
    const auto found = std::lower_bound(
        kHelpTexts.begin(), kHelpTexts.end(), helpNumber,
        [](const HelpText& entry, int16_t number) { return entry.number < number; });
    // The bisection gives the nearest row at or above the number, not a match, so both tests are
    // needed. For 170 it gives end(), which must be ruled out before found is dereferenced; for 8
    // it gives the row of 9, and for 0 the row of 1, which the comparison turns away.
    if (found == kHelpTexts.end() || found->number != helpNumber) return std::nullopt;
    // In Windows-1252 a letter such as "ä" is one byte where UTF-8 has two, so the result can be
    // shorter than the table's text: "määrä" goes from 8 bytes to 5. Lengths and column positions
    // have to be taken from the returned string, not from the row.
    return platform::toWindows1252(found->text);
}

}  // namespace core
