// Where the sentries, machines and people stand on the delivered maps. Positions off the telling
// entries sit on each map's open square around (60, 45), which the map generator keeps clear.
#include "game/world/placement_table.h"

namespace {

// Remains that are one control byte are written as escapes so the bytes are plain to read.
constexpr char kEventRemains[] = "\x13";

}  // namespace

// Built once, on the first call, as a function-local static. C++ runs that initialiser exactly
// once even if threads race on the first call, and the vector lives until the program ends, so the
// returned reference stays valid. PlaceObjects walks the whole list each time it places a map. It
// copies every entry of that map into the sentry slot the entry names, overwriting position,
// activity, shot kind and behaviour; an entry with behaviour 7 also sets the slot's State. The
// slot number indexes Game.Sentries directly, so it must lie within that array.
const std::vector<SentryPlacement>& SentryPlacements() {
  // Each brace fills one entry member by member in declaration order, so the values must keep the
  // struct's member order. A value in the wrong column still compiles whenever its type converts,
  // and it lands silently in another member. Both the first and second values rise through the
  // list, but PlaceObjects does not rely on that order. Entries may repeat every value but the
  // first, as entries 69 and 70 do; each still fills its own slot, so those two sentries begin
  // identical.
  static const std::vector<SentryPlacement> kList = {
      {0, 2, 80, 77, 1, 0, -1},     {1, 3, 103, 55, 1, 2, -1},    {2, 3, 103, 62, 1, 0, -1},
      {3, 4, 72, 20, 1, 2, -1},     {4, 6, 52, 60, 1, 3, -1},     {5, 7, 84, 52, 1, 0, -1},
      {6, 7, 90, 66, 1, 4, -1},     {7, 9, 77, 34, 1, 0, -1},     {8, 9, 84, 56, 1, 0, -1},
      {9, 17, 41, 22, 1, 0, -1},    {10, 17, 68, 56, 1, 0, -1},   {12, 25, 64, 44, 1, 4, -1},
      {13, 25, 106, 61, 1, 0, -1},  {14, 31, 66, 44, 2, 0, -1},   {15, 34, 78, 41, 2, 2, 0},
      {16, 34, 69, 41, 6, 0, 0},    {17, 34, 41, 57, 2, 0, 0},    {18, 34, 111, 60, 2, 0, 0},
      {19, 59, 52, 41, 1, 0, -1},   {20, 60, 52, 41, 5, 3, -1},   {21, 61, 52, 41, 6, 2, -1},
      {22, 61, 56, 41, 1, 5, -1},   {23, 62, 105, 52, 0, 0, -1},  {24, 62, 44, 15, 1, 6, -1},
      {25, 63, 14, 22, 1, 4, -1},   {30, 66, 99, 36, 1, 4, 0},    {31, 72, 100, 70, 1, 2, -1},
      {33, 73, 52, 41, 6, 0, -1},   {34, 81, 48, 47, 1, 3, -1},   {35, 81, 117, 42, 1, 2, -1},
      {36, 82, 27, 10, 1, 0, -1},   {37, 82, 73, 10, 1, 0, -1},   {38, 83, 74, 10, 1, 0, -1},
      {39, 85, 84, 22, 1, 0, -1},   {40, 85, 110, 61, 1, 0, -1},  {41, 85, 6, 61, 1, 0, -1},
      {42, 85, 80, 80, 1, 0, -1},   {43, 88, 70, 20, 1, 0, -1},   {44, 93, 37, 76, 5, 0, -1},
      {45, 94, 52, 41, 6, 2, -1},   {46, 97, 48, 12, 1, 0, -1},   {47, 97, 70, 33, 1, 0, -1},
      {48, 100, 44, 12, 1, 7, -1},  {49, 100, 39, 23, 1, 7, -1},  {50, 100, 89, 22, 1, 7, -1},
      {51, 116, 74, 34, 1, 0, -1},  {52, 116, 63, 46, 1, 6, -1},  {53, 116, 70, 7, 1, 2, -1},
      {54, 120, 40, 6, 4, 4, -1},   {55, 120, 56, 37, 1, 0, -1},  {56, 120, 56, 52, 5, 0, -1},
      {57, 120, 71, 55, 6, 2, -1},  {58, 123, 9, 52, 1, 0, -1},   {59, 123, 102, 36, 0, 2, -1},
      {60, 125, 52, 41, 1, 1, -1},  {61, 127, 106, 58, 1, 0, -1},  {62, 127, 46, 46, 2, 3, -1},
      {63, 128, 97, 31, 1, 2, -1},  {64, 130, 66, 37, 1, 5, -1},  {65, 130, 48, 64, 1, 0, -1},
      {66, 130, 66, 65, 1, 6, -1},  {67, 134, 72, 58, 1, 2, -1},  {68, 134, 100, 33, 5, 4, -1},
      {69, 137, 54, 52, 1, 4, -1},  {70, 137, 54, 52, 1, 4, -1},  {71, 137, 60, 41, 0, 2, -1},
      {72, 137, 64, 41, 1, 0, -1},  {73, 137, 68, 41, 1, 2, -1},  {74, 138, 52, 41, 2, 1, -1},
      {75, 138, 56, 41, 1, 0, -1},  {76, 141, 52, 41, 3, 3, -1},  {77, 141, 56, 41, 1, 2, -1},
      {78, 154, 85, 49, 4, 0, -1},  {79, 154, 89, 54, 1, 0, -1},  {80, 154, 58, 12, 5, 0, -1},
      {81, 154, 60, 74, 6, 1, -1},  {82, 154, 70, 74, 1, 1, -1},  {83, 154, 6, 11, 0, 0, -1},
      {84, 155, 55, 18, 1, 0, -1},  {85, 155, 96, 61, 1, 0, -1},  {86, 156, 44, 55, 1, 0, -1},
      {87, 156, 41, 61, 1, 0, -1},  {88, 156, 46, 60, 3, 0, -1},  {89, 157, 52, 41, 1, 0, -1},
      {90, 157, 56, 41, 4, 3, -1},  {91, 163, 52, 41, 1, 2, -1},  {92, 163, 56, 41, 5, 5, -1},
      {93, 164, 52, 41, 6, 0, -1},  {94, 164, 56, 41, 1, 6, -1},  {95, 165, 52, 41, 0, 2, -1},
      {96, 165, 56, 41, 1, 4, -1},  {97, 165, 60, 41, 1, 0, -1},  {98, 166, 52, 41, 2, 0, -1},
      {99, 166, 56, 41, 1, 2, -1},  {100, 168, 52, 41, 3, 0, -1}, {101, 168, 56, 41, 1, 2, -1},
      {102, 170, 52, 41, 4, 1, -1}, {103, 176, 52, 41, 1, 0, -1}, {104, 177, 52, 41, 5, 3, -1},
      {105, 183, 52, 41, 6, 2, -1}, {106, 183, 56, 41, 1, 5, -1}, {107, 184, 52, 41, 0, 0, -1},
      {108, 184, 56, 41, 1, 6, -1}, {109, 185, 52, 41, 1, 2, -1}, {110, 185, 56, 41, 2, 4, -1},
      {111, 185, 60, 41, 1, 0, -1}, {112, 187, 52, 41, 3, 0, -1}, {113, 189, 52, 41, 1, 2, -1},
      {114, 189, 56, 41, 4, 0, -1}, {115, 189, 1, 67, 0, 4, -1},  {116, 191, 52, 41, 5, 1, -1},
      {117, 191, 56, 41, 6, 0, -1}, {118, 191, 60, 41, 1, 3, -1}, {119, 192, 52, 41, 0, 2, -1},
      {120, 192, 56, 41, 1, 5, -1}, {121, 192, 60, 41, 1, 0, -1}, {122, 193, 52, 41, 2, 6, -1},
      {123, 194, 52, 41, 1, 2, -1}, {124, 194, 56, 41, 3, 4, -1},
  };
  // Every call returns this same vector. Its entries were copied in once from the braced list at
  // the first call. The reference is const, so placements change only by editing the list above,
  // and each reload of a map places its entries again as written.
  return kList;
}

const std::vector<MachinePlacement>& MachinePlacements() {
  // The seventh value is the remains text: most entries give a string literal, and one gives
  // kEventRemains. Entries 97 and 98 share every value from the second to the fourth and differ in
  // the rest. Only entry 94 ends in true. As with the sentries, brace values must follow the
  // struct's member order, because a misplaced number of a convertible type compiles without
  // complaint.
  static const std::vector<MachinePlacement> kList = {
      {0, 9, 66, 43, 4, 128, "U", -1, false},
      {1, 9, 98, 70, 8, 128, "%", -1, false},
      {2, 10, 84, 44, 15, 128, "7", -1, false},
      {3, 11, 14, 28, 2, 144, ":", -1, false},
      {4, 61, 52, 47, 9, 160, "=", -1, false},
      {5, 62, 67, 52, 27, 176, "!=Bomb", -1, false},
      {6, 66, 52, 47, 3, 192, "2", -1, false},
      {7, 72, 80, 24, 10, 144, ":", -1, false},
      {8, 73, 52, 47, 17, 80, "$0", -1, false},
      {9, 74, 52, 47, 4, 112, "!:Bomb", -1, false},
      {10, 74, 56, 47, 11, 128, "Z", -1, false},
      {11, 75, 52, 47, 18, 144, "!0Jet Pack", -1, false},
      {12, 75, 56, 47, 5, 160, "%", -1, false},
      {13, 76, 31, 7, 10, 192, kEventRemains, -1, false},
      {14, 76, 56, 47, 19, 192, "0", -1, false},
      {15, 76, 60, 47, 6, 208, "%", -1, false},
      {16, 77, 86, 47, 5, 160, "!6Pass", 0, false},
      {17, 78, 52, 47, 20, 112, ":", -1, false},
      {18, 78, 56, 47, 7, 128, "=", -1, false},
      {19, 78, 60, 47, 14, 144, "!0Bomb", -1, false},
      {20, 87, 52, 47, 1, 160, "2", -1, false},
      {21, 93, 50, 11, 8, 176, "!=Jet Pack", -1, false},
      {22, 93, 90, 80, 15, 192, "$0", -1, false},
      {23, 93, 103, 71, 2, 208, "!:Bomb", -1, false},
      {24, 96, 12, 53, 9, 80, "Z", -1, false},
      {25, 96, 70, 38, 16, 112, "!0Jet Pack", -1, false},
      {26, 97, 100, 47, 3, 208, "%", -1, false},
      {27, 98, 86, 8, 10, 144, "8", -1, false},
      {28, 98, 27, 62, 17, 160, "0", -1, false},
      {29, 98, 50, 70, 4, 176, "%", -1, false},
      {30, 99, 70, 40, 11, 192, "7", -1, false},
      {31, 100, 72, 22, 18, 208, ":", -1, false},
      {32, 101, 52, 47, 5, 80, "=", -1, false},
      {33, 101, 56, 47, 12, 112, "!0Bomb", -1, false},
      {34, 102, 52, 47, 19, 128, "2", -1, false},
      {35, 102, 56, 47, 6, 144, "!=Jet Pack", -1, false},
      {36, 103, 52, 47, 13, 160, "$0", -1, false},
      {37, 103, 56, 47, 20, 176, "!:Bomb", -1, false},
      {38, 103, 60, 47, 7, 192, "Z", -1, false},
      {39, 103, 64, 47, 14, 208, "!0Jet Pack", -1, false},
      {40, 103, 68, 47, 1, 80, "%", -1, false},
      {41, 103, 52, 49, 8, 112, "8", -1, false},
      {42, 104, 52, 47, 15, 128, "0", -1, false},
      {43, 104, 56, 47, 2, 144, "%", -1, false},
      {44, 107, 52, 47, 9, 160, "7", -1, false},
      {45, 120, 36, 70, 16, 176, ":", -1, false},
      {46, 121, 30, 66, 3, 192, "=", -1, false},
      {47, 121, 70, 30, 10, 208, "!0Bomb", -1, false},
      {48, 121, 96, 74, 17, 80, "2", -1, false},
      {49, 121, 97, 11, 4, 112, "!=Jet Pack", -1, false},
      {50, 122, 75, 29, 11, 128, "$0", -1, false},
      {51, 122, 52, 58, 18, 144, "!:Bomb", -1, false},
      {52, 123, 50, 20, 5, 160, "Z", -1, false},
      {53, 124, 70, 64, 12, 176, "!0Jet Pack", -1, false},
      {54, 127, 80, 70, 19, 192, "%", -1, false},
      {55, 127, 64, 86, 6, 208, "8", -1, false},
      {56, 127, 96, 82, 13, 80, "0", -1, false},
      {57, 128, 25, 59, 20, 112, "%", -1, false},
      {58, 128, 48, 75, 7, 128, "7", -1, false},
      {59, 130, 21, 42, 14, 144, ":", -1, false},
      {60, 131, 50, 66, 1, 160, "=", -1, false},
      {61, 134, 50, 27, 8, 176, "!9Bomb", -1, false},
      {62, 139, 52, 47, 15, 192, "2", -1, false},
      {63, 141, 52, 47, 2, 208, "!=Jet Pack", -1, false},
      {64, 141, 56, 47, 9, 80, "$0", -1, false},
      {65, 142, 52, 47, 16, 112, "!:Bomb", -1, false},
      {66, 149, 52, 47, 3, 128, "Z", -1, false},
      {67, 149, 56, 47, 10, 144, "!0Jet Pack", -1, false},
      {68, 151, 52, 47, 17, 160, "%", -1, false},
      {69, 151, 56, 47, 4, 176, "8", -1, false},
      {70, 155, 30, 60, 11, 192, "0", -1, false},
      {71, 155, 62, 74, 18, 208, "%", -1, false},
      {72, 157, 52, 47, 5, 80, "7", -1, false},
      {73, 157, 56, 47, 12, 112, ":", -1, false},
      {74, 161, 52, 47, 19, 128, "=", -1, false},
      {75, 162, 52, 47, 6, 144, "!0Bomb", -1, false},
      {76, 163, 52, 47, 13, 160, "2", -1, false},
      {77, 165, 52, 47, 20, 176, "!=Jet Pack", -1, false},
      {78, 166, 52, 47, 7, 192, "$0", -1, false},
      {79, 168, 52, 47, 14, 208, "!:Bomb", -1, false},
      {80, 168, 56, 47, 1, 80, "Z", -1, false},
      {81, 168, 60, 47, 8, 112, "!0Jet Pack", -1, false},
      {82, 168, 64, 47, 15, 128, "%", -1, false},
      {83, 170, 40, 44, 52, 80, "0", -1, false},
      {84, 170, 56, 47, 9, 160, "0", -1, false},
      {85, 175, 52, 47, 16, 176, "%", -1, false},
      {86, 176, 52, 47, 3, 192, "7", -1, false},
      {87, 181, 52, 47, 10, 208, ":", -1, false},
      {88, 184, 52, 47, 17, 80, "=", -1, false},
      {89, 184, 56, 47, 4, 112, "!0Bomb", -1, false},
      {90, 184, 60, 47, 11, 128, "2", -1, false},
      {91, 186, 52, 47, 18, 144, "!=Jet Pack", -1, false},
      {92, 187, 52, 47, 5, 160, "$0", -1, false},
      {93, 187, 56, 47, 12, 176, "!:Bomb", -1, false},
      {94, 189, 90, 74, 2, 416, "!ZBomb", -1, true},
      {95, 189, 56, 47, 6, 208, "!0Jet Pack", -1, false},
      {96, 189, 60, 47, 13, 80, "%", -1, false},
      {97, 193, 44, 16, 15, 176, "!ZBomb", -1, false},
      {98, 193, 44, 16, 1, 160, "0", -1, false},
      {99, 194, 52, 47, 14, 144, "%", -1, false},
  };
  // Returns the one machine vector, built on the first call and kept until the program ends;
  // PlaceObjects finds a map's machines by walking all of it.
  return kList;
}

// Built and kept like the other lists. For each entry of the map being placed, PlaceObjects marks
// the person slot present and overwrites its position, extra value, speech and wandering. It
// changes the facing only when the entry says so; otherwise the slot keeps the facing it had.
// PlaceObjects sets Present but never clears it, so placing a map again cannot remove a person.
// The slot number indexes Game.People directly and must lie within that array.
const std::vector<PersonPlacement>& PersonPlacements() {
  // Each speech is a single string joined from adjacent literals, which the compiler concatenates
  // with nothing added. A space between words must therefore stay at the end of one piece or the
  // start of the next, as with "to " and "train." in entry 0. Inside a speech, '|' divides the
  // parts. A part reading Menu is followed by a prompt part, which may hold '`', and then by one
  // part of choices divided by '~'; entry 6 ends with a part reading Event. Entries 25 and 26, 31
  // and 32, and 37 and 38 share every value from the second to the fourth.
  static const std::vector<PersonPlacement> kList = {
      {0, 0, 45, 45, 0, false, 0, 0,
       "Hello!|Have you been to the training center?|You should go visit the training center to "
       "train.|Or just hang out here with me.  Hehehe"},
      {1, 0, 25, 58, 0, false, 0, 0,
       "Menu|Welcome to the Training Center.`Please select an activity:|Button Theory~Using the "
       "Raft~Using the Jump Boots~Using the Extinguisher~Using the Shock Wave~Flame Boots and "
       "Napalm~Ice Boots and Freeze Beam~Cargo Boxes and Metawaves~Fish Suit and Ichthyowave~Bomb "
       "Dropping~Nothing"},
      {2, 1, 10, 15, 4, true, 3, 0,
       "We are going to begin a recreational training session... we'll tour the world looking for "
       "SFlags.|Menu|Are you willing to join the Expedition?|Yes~No"},
      {3, 1, 94, 66, 0, true, 0, 0,
       "Menu|Are you ready to go to the hills?|Let's go!~Wait a second..."},
      {4, 2, 19, 44, 2, true, 2, 0,
       "Phew... we finally got them down.|There's one Dark Ballperson left right after the "
       "camera.|Take him out with your Shock Wave and you can get into the hotel.|Good luck."},
      {5, 4, 18, 46, 2, true, 2, 0,
       "Oh!|Thank you so much for getting rid of that soldier out there."},
      {6, 4, 12, 50, 2, true, 2, 0,
       "OK.|There's no more places that we can access here... so, let's go up.|There are some "
       "stairs in the next room.|I'll open the way there.|Event"},
      {7, 8, 93, 67, 0, true, 2, 0,
       "The pathway ahead to the east side of Oddolaxis Hills is blocked...|The Pass must be "
       "around here somewhere..."},
      {8, 14, 16, 37, 1, true, 1, 0,
       "Welcome to Superdsburg!|This is a very historic town...|There were lots of artistic "
       "influences involved in its development|Look at our lovely carpetry and interior design."},
      {9, 14, 26, 56, 1, true, 0, 0,
       "There's a Medusa Box shrine somewhere in town...|I haven't found it, but I think it's "
       "somewhere around here.|If these buildings weren't so close together."},
      {10, 14, 34, 31, 1, true, 3, 0,
       "To the west is the Bankoir Sewage Tunnel.|It's actually one of the safest Sewage Tunnels "
       "that I've ever seen.|You could almost walk through it to the Oddolaxis Hills on the other "
       "side."},
      {11, 14, 54, 31, 1, true, 3, 0,
       "There's actually a large forest secluded to the East.|I hear that there's a huge mountain "
       "after it.|But, I don't know for sure."},
      {12, 14, 84, 59, 1, true, 3, 0,
       "I hear the Hotel Adagiododa was torn down by some thugs.|I hope everything there is all "
       "right.|Oh... there is a little shrine right over there to the West.|There's another shrine "
       "past this one as well."},
      {13, 14, 31, 11, 1, true, 0, 1,
       "I was testing my Shock Wave in the forest...|I tried to throw it against a block, but then "
       "my partner moved the block away...|and there was a mirror behind it|and, well, I'm down to "
       "4 lives now.|You should be careful as well."},
      {14, 29, 110, 61, 2, true, 2, 0,
       "Welcome to the Semi-Sylvan range.|If you go south, and have a raft or something, you can "
       "sneak into the Nuclavation Base.|And you'd only sneak in the Nuclavation Base if you had a "
       "death wish.|If you go north, you can go to Superdsburg.|But, you need a Pass though.|I "
       "wouldn't be surprised if the Pass was somewhere along the river."},
      {15, 29, 83, 47, 1, true, 1, 0,
       "The Subhojech building has been proclaimed to be haunted for ages.|I usually get a little "
       "spooked inside.|Someone even said the apparitions come out here into the Semi-Sylvan "
       "Range.|I haven't seen any yet, though."},
      {16, 33, 84, 71, 1, true, 1, 0,
       "Hey there.|You can use the 5-Block to get on top of the building here.|After the smoke "
       "clears, if you are on the building area,|then you are on the building."},
      {17, 36, 68, 79, 0, true, 3, 0,
       "Welcome to my humble seaside shrine.|Menu|What would you like to know?`I'll give you some "
       "location information.|Huya~Tirchada~Forzan~Subhojech Building~Surgerius "
       "Building~Tesphoret~Fort Twellev~Iceburg~Southeast of Iceburg~The Northeast"},
      {18, 51, 48, 23, 1, true, 3, 0,
       "Head west and then south to get to Huya.|There's an SFlag somewhere near the Huya Sea.|The "
       "city is very tight-quartered;|you have to squeeze between buildings to get to the east end "
       "of Huya."},
      {19, 54, 68, 79, 0, true, 3, 0,
       "Hey!|If you head south and walk along the tops of the walls, you can get to the Monica "
       "Cave.|Watch out, there is a strange machine that you have to destroy to get into the "
       "caves.|Attack it from a safe distance."},
      {20, 54, 66, 15, 0, true, 3, 0,
       "You can get back to Ampsede Sea by traveling up this|little waterway to the west with a "
       "Fish Suit."},
      {21, 55, 41, 18, 0, true, 3, 0,
       "It's dangerous to go past the walls to the south.|The optical sensors shoot at you if you "
       "look at them.|Watch where you're looking if you go."},
      {22, 55, 58, 20, 0, true, 3, 0,
       "Keep an eye out for flying razordisks.|There are a lot of them rolling around the city to "
       "the east."},
      {23, 55, 48, 75, 0, true, 3, 0,
       "I'm still kind of sleepy.|But, no one can go to the eastern end of the city without Jump "
       "Boots."},
      {24, 55, 81, 10, 0, true, 3, 0,
       "Ahead is where the city starts getting dangerous.|Watch out for traffic... they feel no "
       "regret about running over a pedestrian.|And even worse, the sidewalks don't exist."},
      {25, 56, 60, 7, 1, true, 2, 0, "Excuse me."},
      {26, 56, 60, 7, 1, true, 0, 0,
       "Oh, these ledges are too small.|I don't want to fall in the sea.|This's Huya Sea to the "
       "south.|It extends some distance to the east."},
      {27, 57, 45, 45, 0, true, 2, 0,
       "There are four cars ahead hogging the roadway.|They've just been driving in circles for "
       "the past two days.|Won't they run out of gas?"},
      {28, 57, 45, 48, 0, true, 2, 0,
       "I'm scared to try to cross the street.|I think I'll just go to sleep in the building "
       "behind me."},
      {29, 57, 43, 44, 0, true, 2, 0,
       "It doesn't look very safe to live on the hills.|Look at those flying razordisks.|They look "
       "dangerous.|Don't you agree?"},
      {30, 57, 43, 49, 0, true, 2, 0,
       "If you find a Green Key, you can open the house that leads back into the Explicosine "
       "Tunnel.|The house I'm talking about is a short distance to the northwest."},
      {31, 57, 94, 39, 0, true, 3, 0,
       "From this point, I can see how pitiful traffic is.|Hey, how'd you get up here?"},
      {32, 57, 94, 39, 0, true, 3, 0,
       "I am mortified by traffic.|However, I like jumping across all of the holes in the "
       "hills.|Jumping, jumping, jumping, yes that's me.|But no driving.|You can only get to east "
       "if you walk along the hills and atop the walls."},
      {33, 57, 27, 27, 1, true, 3, 0,
       "Use this 5-block to get on top of these walls and houses.|Make your way to the east and "
       "then south.|Don't jump off until you pass the two metal boxes."},
      {34, 58, 9, 59, 0, true, 3, 0,
       "You can catch the skilift here.|There's a building over there with some boxes "
       "outside.|But, there's a switch somewhere in town."},
      {35, 58, 23, 15, 1, true, 3, 0,
       "Where do the razordisks come from?|They are very pesky things that cannot be "
       "destroyed.|They run around the city willy-nilly.|*urgh*"},
      {36, 58, 23, 15, 0, true, 3, 0,
       "This blue switch opens up something to the south.|I think it's a house down there that has "
       "some boxes outside."},
      {37, 58, 47, 45, 0, true, 3, 0,
       "I see the pass to the gate to the east in this alleyway to the west."},
      {38, 58, 47, 45, 1, true, 3, 0,
       "If you take the Huya Sea all the way to the south, you can see the Nevica Sewage "
       "Tunnel.|It's connected to a volcano, so you may not want to get too close."},
      {39, 60, 47, 45, 1, true, 3, 0,
       "The traffic to the north is cutthroat.|Look both ways before crossing the street."},
      {40, 61, 45, 17, 1, true, 3, 0,
       "While you are holding the Controller, you can control your lead wave.|If you feel like you "
       "are surrounded,|or for some other reason, you want to control yourself regularly,|you "
       "should drop the Controller immediately."},
      {41, 73, 108, 11, 1, true, 3, 0,
       "Welcome to Tirchada.|Watch for the cars, and close the door behind you while in town.|The "
       "southwest corner of Tirchada leads to two different sections of the Nuclavation Base.|When "
       "you get the Red Key, you can go to the south part of the base.|Otherwise, you go to the "
       "north and most dangerous part.|If you took the river here, you passed through only a "
       "sample of the north.|They have more machines and antipersonnel devices in the north part."},
      {42, 73, 107, 29, 1, true, 3, 0,
       "There a sentry gun to the east, and it'll probably fire a few shots at you.|Go to the "
       "E-shaped building to get the pass.|The room is on fire.|Did you know that you can use the "
       "orange boxes to put out flames?"},
      {43, 73, 99, 29, 1, true, 3, 0,
       "I actually thought you could get to the highway from here, but someone raised the blue "
       "gate.|So, now, we can't go to the highway."},
      {44, 73, 74, 75, 1, true, 3, 0,
       "The SFlag is blocked off by a chasm.|There's only one block nearby to fill the chasm with, "
       "but|if you managed to get this block, you would have to actually go through|and clear out "
       "the fires so that you don't get burned|taking the block to fill the chasm."},
      {45, 81, 111, 72, 0, true, 3, 0,
       "This is Tesphoret Mountain.|There's a key or something at the top.|It's pretty simple to "
       "climb the mountain if you have a Metawave.|All you have to do is throw the Metawave at the "
       "Metal boxes.|To the west is Tesphoret cliffs.|There's an SFlag at the end, but the only "
       "way to get to cliffs is|through the Tesphoret Hall.|You need a key to get in the "
       "Hall.|This is the key that's on top of the mountain."},
      {46, 84, 48, 75, 1, true, 3, 0,
       "The center of the Tesphoret Hall has a small courtyard with some steps going "
       "underground.|I wonder what could possibly be down there."},
      {47, 85, 116, 8, 1, true, 3, 0,
       "There is a large button west of Tesphoret Hall that opens up the passageway here.|There's "
       "also a secret door that leads to the west.|I think the button that opens that door is also "
       "to the west."},
      {48, 85, 61, 53, 1, true, 3, 0,
       "There are three passes on this floor.|One is in the room at the entrance.|Take this "
       "hallway to the west for the second.|Take the main hallway to the east for the third.|Go "
       "upstairs to get the fourth.|Watch out for the antipersonnel weapon upstairs."},
      {49, 88, 90, 36, 1, true, 3, 0,
       "Ride the skilift to get to the Tesphoret Cliffs.|That's where the SFlag is.|Touch the "
       "button that's over here some where to open the way to the east.|The resort to the east has "
       "been under antipersonnel device testing and is uninhabitable."},
      {50, 93, 25, 25, 1, true, 3, 0,
       "Hey.|I looked around a little bit.|There are two obstacles blocking your way to the "
       "south.|First, a passgate, and then, a blue-locked door.|To the south is Iceburg, the ghost "
       "town."},
  };
  // The three lists fill three separate arrays, Game.Sentries, Game.Machines and Game.People, so a
  // sentry, a machine and a person entry may carry the same slot number without touching one
  // another. A slot number repeated within one list makes the entry placed last win. Within one
  // map that is the later entry; across maps it is the map LoadWorld reaches later.
  return kList;
}
