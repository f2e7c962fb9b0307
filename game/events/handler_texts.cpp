/*
 * Holds the handler's texts and the table that lists them. Each text is one string in which every
 * '|' starts a new line. Adjacent literals joined without a '|' form a single line, so a text's
 * line count is its number of '|' plus one. AllHandlerTexts pairs each text with the map number in
 * its name, its name as a string and that line count, keeping declaration order.
 */
#include "game/events/handler_texts.h"

#include <array>

// Four '|' separators give the five lines the table records. This text is the table's first entry,
// ahead of map 1's texts.
const std::string_view kMap2HeyHey =
    "Hey hey.|"
    "I'm your handler.|"
    "I should occasionally be able to give you some information during your journey.|"
    "If you can follow my advice, everything should be fine.|"
    "Press E to equip an item, by the way.";
// Seven segments, matching the 7 in the table. Map 1's three texts keep this declaration order in
// the table as well.
const std::string_view kMap1Welcome =
    "Welcome!|"
    "We are about to send you to Oddolaxis Hills|"
    "At this site, there are guards outside of a hotel.|"
    "We will try to take them out.|"
    "Then you run into the Hotel Adagiododa and locate the SFlag.|"
    "You will likely encounter resistance inside, so be careful.|"
    "Let me know when you are ready.";
// Nine spoken lines plus a last segment "Event", which the table counts, giving 10. Adding or
// dropping a segment means changing that recorded count to match.
const std::string_view kMap1PresidentOk =
    "OK.|"
    "Good job on finding this first SFlag.|"
    "As you probably know, we need 11 more flags.|"
    "I think you might have noticed a burnt bridge right before you entered the hotel.|"
    "This bridge leads to the Bankoir Sewage Tunnel which leads to the City of Superdsburg.|"
    "This is where you will find the second SFlag.|"
    "Take this Green Key and go to the house to the east.|"
    "That will take you back to the Oddolaxis Hills where you can access the bridge.|"
    "Good luck.|"
    "Event";
// Two separators, three lines.
const std::string_view kMap1HereWeGo =
    "Here we go....|"
    "I just gave you a Shock Wave.|"
    "Equip this so you can fight those dark soldiers.";
// The two spaces after "SFlag!" sit inside the first line. Spacing within a line does not change
// the count of 4.
const std::string_view kMap9Congratulations =
    "Hey, Congratulations!  You have got an SFlag!|"
    "Come on back to the Dararozura Island!|"
    "There is a warpstone waiting for you.|"
    "It's in the exact same spot where you first arrived at this region.";
// Ten lines, tied with kMap1PresidentOk as the longest in the table. The advice about evasive
// maneuvers runs over two lines, split after "so...".
const std::string_view kMap16WaitASecond =
    "Wait a second.|"
    "Something is wrong there.|"
    "We've detected some previous activity in this region.|"
    "Looks like the enemy had anticipated you coming here.|"
    "They've taken the flag and made off somewhere to the east.|"
    "I suggest going back to town and looking for clues.|"
    "Be careful.|"
    "There doesn't appear to be any shock waves in this area, so...|"
    "if you come under fire, try some evasive maneuvers.|"
    "Good luck.";
// Five lines. The double space after "though." stays inside the fourth line.
const std::string_view kMap17UhOh =
    "Uh-oh... they've set a trap.|"
    "Get out as fast as you can!|"
    "Our map shows that there should be another way out of this forest to the northeast.|"
    "I don't know what's on that end though.  Be careful.|"
    "I'll get back to you when I get more info.";
// Six lines, one for each '|'-separated sentence.
const std::string_view kMap18Ok =
    "OK.|"
    "Good job on getting the third SFlag.|"
    "Now, the Fourth one is across the sea.|"
    "You are going to need a Raft to get to it.|"
    "Fortunately, there's one just to the west.|"
    "Good luck.";
// The first of map 28's two texts, with 3 lines.
const std::string_view kMap28Wow =
    "Wow.|"
    "I don't remember seeing this place when you passed through it the first time.|"
    "I also have a strange feeling about this place.";
// The second text for map 28, with 4 lines.
const std::string_view kMap28IGuessYouDidnt =
    "I guess you didn't hear me the first time when I said to go to the east.|"
    "I'm not mad.|"
    "I do want you to see the world.|"
    "It's just that this place used to be a stupidity asylum, so be careful.";
// Six lines.
const std::string_view kMap29AhThereYouAre =
    "Ah, there you are.|"
    "You are now in the Semi-Sylvan Range.|"
    "In order to get the third SFlag, you need to make your way north, back to Superdsburg.|"
    "However, you are dangerously close to the Nuclavation Base.|"
    "There should be people in this area who can give you some area-specific information.|"
    "I've never been there, so they'll be of more help.";
// Four lines. The question mark ends the last line, and no "Event" segment follows it.
const std::string_view kMap30Congratulations =
    "Congratulations!|"
    "You've made it out of the Nuclavation Base.|"
    "I knew you could do it.|"
    "Getting all of these SFlags should be a piece of cake for you, now?";
// The first of ten texts for map 36. Each opens with a place name and a colon as its own first
// line; this one has 5 lines.
const std::string_view kMap36Huya =
    "Huya:|"
    "In order to get to Huya, you need to take this sea all the way to the southwest.|"
    "You need a Raft to get in though, because the shoreline is high.|"
    "It's a very compact city, so it's hard to move around for the general area.|"
    "Once again, take the sea all the way to the southwest corner.";
// Seven lines, with the place-name heading counting as the first.
const std::string_view kMap36Tirchada =
    "Tirchada:|"
    "In order to get to Tirchada, you need to go south along the sea.|"
    "Once there, you'll need a Fish's suit to help you fill in the security pits.|"
    "The Semi-Sylvans claim that you can enter with a Raft...|"
    "However, you cannot get into the Semi-Sylvan Range with a raft.|"
    "You can only get in with a Fish Suit.|"
    "But then, you just follow the river on into the city.";
// Seven lines: the heading, then six sentences.
const std::string_view kMap36Forzan =
    "Forzan:|"
    "A lovely musical city you'd love to visit.|"
    "It is at the end of the Highway.|"
    "The Highway begins at the south end of the Subhojech building.|"
    "Tirchada and Iceburg are also somewhat connected to the highway.|"
    "Getting to the highway is no easy matter.|"
    "Forzan is decently to the south.";
// The sentence about haunting is two adjacent literals with no '|' between them. It is therefore
// one line, and the count stays 8.
const std::string_view kMap36SubhojechBuilding =
    "Subhojech Building:|"
    "This building is the old execution prison.|"
    "Just think: Hundreds were killed in this building.|"
    "The enemy crafted the Heatbeam, the opposite of the Freezebeam.|"
    "The building was alleged to be haunted, and the Semi-Sylvans say the Range is haunted as "
    "well.|"
    "A fissure in the building has blocked off the south portion.|"
    "The enemies made their way to the Surgerius Building after this happened.|"
    "You'd need a Metawave to get across.";
// Six lines.
const std::string_view kMap36SurgeriusBuilding =
    "Surgerius Building:|"
    "This building lies east of Huya.|"
    "We had a few spy reports tell that they've previously worked on nuclear power.|"
    "Suddenly, all of their nuclear operations have ceased.|"
    "We believe that they have recently started something big that we don't know about.|"
    "If you get here, be careful, since this is an enemy stronghold.";
// Six lines. One sentence is split over two lines after "Tesphoret,", and each half counts.
const std::string_view kMap36Tesphoret =
    "Tesphoret:|"
    "A few of our people found Tesphoret via a warpstone in Subhojech building.|"
    "Not much appears to be going on in Tesphoret,|"
    "despite the enemy's prolonged presence there.|"
    "There's a beautiful mountain there though.|"
    "Tesphoret is east of the Subhojech Building.";
// Five lines.
const std::string_view kMap36FortTwellev =
    "Fort Twellev:|"
    "This is where the brawn behind the Nuclavation Base congregate.|"
    "They've recently commenced a pyromaniac's regime, which concerns the people of Forzan.|"
    "Fort Twellev is immediately south of Tirchada's Nuclavation Base, and west of Forzan City.|"
    "They have a drawbridge, but we don't know how that works yet.";
// Six lines. The "ghost town" sentence spans two lines, split after the comma.
const std::string_view kMap36Iceburg =
    "Iceburg:|"
    "This town has completely frozen over.|"
    "The enemies are apparently testing antipersonnel weapons here.|"
    "The town is supposed to be a ghost town,|"
    "but we've seen a couple of people lurking around.|"
    "Iceburg is southeast of the Subhojech building and Tesphoret.";
// The last sentence is two literals with no separator, so it is one line. Heading plus four lines
// gives 5.
const std::string_view kMap36SoutheastOfIceburg =
    "Southeast of Iceburg:|"
    "Something has definitely been going on here.|"
    "However, we have not been able to get anybody to go here.|"
    "Enemy activity is very heavy here, so there must be some type of city here.|"
    "Some people in Iceburg say that there is something floating in the atmosphere in this area, "
    "though.";
// Four lines, heading included.
const std::string_view kMap36Northeast =
    "Northeast?|"
    "There is nothing of interest going on in the Northeast.|"
    "A long-range scanning shows a few people in what looks like a floodplain.|"
    "There's some kind of palace over there too - it looks vaguely familiar.";
// Three lines. The first sentence breaks after "down", giving two of them.
const std::string_view kMap49YouCanPush =
    "You can push one of those blocks on top of the gate while it is down|"
    "to keep it from going up.|"
    "So, you can screw up the gates by pushing blocks on them.";
// Four lines. The directions break mid-sentence after "look for".
const std::string_view kMap49TakeThisRiver =
    "Take this river back to Ampsede Sea.  Once at the sea, go to the east and look for|"
    "a small river going southeast.  This goes into Tirchada.|"
    "This is where the sixth SFlag is well hidden.|"
    "I'll help you out when you're inside, so don't worry.";
// The first of map 55's two texts, with 4 lines.
const std::string_view kMap55OkWelcome =
    "OK, welcome to the city of Huya.|"
    "You need to find the Jump Boots in order to keep going ahead.|"
    "They should be in a small room about fifty steps to the east.|"
    "Keep your eyes peeled - the items may be difficult to see.";
// The second map 55 text, with 5 lines.
const std::string_view kMap55YouHaventFound =
    "You haven't found the Jump Boots yet?|"
    "You can't jump over this hole ahead without the Jump Boots.|"
    "See this chain of houses here to the west and north carved into the rock?|"
    "Look carefully in these rooms.|"
    "It has to be somewhere in one of these numerous rooms.";
// Four lines.
const std::string_view kMap57InOrderToGetPast =
    "In order to get past the wall to the east, keep your eyes on the cliff.|"
    "If you can get on the cliff, then you can make your way over the wall.|"
    "It might require using the 5-blocks, though.|"
    "Also, watch out for traffic and the razorblades.";
// Three lines. The sentence about the blue switch continues onto the third.
const std::string_view kMap58KeepYourEyesPeeled =
    "Keep your eyes peeled for a pass laying around.|"
    "There's a blue switch to the east, so you'll probably need to press that|"
    "in order to get the pass.";
// The first of map 64's two texts, with 4 lines.
const std::string_view kMap64InThisRoom =
    "In this room, you need to first find the blue switch.|"
    "Be very careful with the Napalm that is to the south.|"
    "Try not to shoot unless necessary.|"
    "I do see a house that needs to be burnt down.";
// The second map 64 text, also 4 lines.
const std::string_view kMap64SurgeriusBuilding =
    "Surgerius Building is a heavy enemy station, so I cannot communicate with you inside.|"
    "But, you should find Flame Boots and the fifth SFlag a short distance inside.|"
    "You'll need to go up some stairs in order to find the Fish Suit.|"
    "You'll need the Fish Suit to get back to the Ampsede Sea.";
// The third line is two joined literals that end at "Nuclavation Base.". The text therefore has 5
// lines, not 6.
const std::string_view kMap73WellHereWeAre =
    "Well, here we are in the lovely city of Tirchada.|"
    "Remember to look both ways before getting on the street.|"
    "First, you need to go south to a building shaped like an 'E' to be able to enter the "
    "Nuclavation Base.|"
    "Remember to close the doors behind you as well.|"
    "Head west to the Nuclavation Base afterwards.";
// The first of six texts for map 74, with 3 lines.
const std::string_view kMap74YouShouldBeAble =
    "You should be able to throw yourself to those metal boxes to your east.|"
    "Then, you can ride those conveyor belts back to the mirror room.|"
    "From that room, connect back to the western wall and head north.";
// Three lines.
const std::string_view kMap74NowWeNeed =
    "Now, we need to get into the northern part of the base.|"
    "Go back to the city, and freeze the pond inside of the 'O' shaped building.|"
    "The doors on the west will give you access to the north part of the base.";
// Six lines.
const std::string_view kMap74OkThisIsWhere =
    "OK, this is where things start getting confusing.|"
    "To your north is the emergency rest building.|"
    "That rest building has the Freeze Beam, which is blocked off by a Pass.|"
    "First, you need to go further west, past the conveyor belts...|"
    "The Pass is located after a machine in a mirror-filled room.|"
    "Watch out for those moving wave clusters.";
// Five lines.
const std::string_view kMap74GoNorthHere =
    "Go north here.|"
    "Now, about this machine in the mirror room.|"
    "Go around the outside loop, preferably clockwise.|"
    "Watch for the waves going around.|"
    "Also, watch for the ones that crash into the metal boxes.";
// Three lines.
const std::string_view kMap74IHopeYouAre =
    "I hope you are accustomed to that Jet Pack.|"
    "Once you get it, put it on and fly as far you can to the west.|"
    "That should get you to the platform with the green button on it.";
// The last of map 74's six texts, with 5 lines.
const std::string_view kMap74InThisNextArea =
    "In this next area to the north, there is a dangerous machine.|"
    "It throws little box-shaped waves.|"
    "These box-shaped waves can suddenly turn towards you as a Shock Wave and take you out.|"
    "I suggest you freeze it over from a distance.|"
    "Shoot at it from the point where the boxes come from a few times.";
// The first of map 75's two texts, with 3 lines.
const std::string_view kMap75YouNeedToUse =
    "You need to use your Ice Boots.|"
    "Walk along those thin strips on the edge of the bridge.|"
    "That leades to the northern part of the base.";
// Four lines.
const std::string_view kMap75GoToTheEastern =
    "Go to the eastern part of this area.|"
    "From there, connect to the metal boxes on the side.|"
    "This should allow you to go to the north.|"
    "You can destroy the machines with the Meta Wave, also.";
// Five lines.
const std::string_view kMap76ItsEasier =
    "It's easier to beat this next machine if you fight it on the concrete.|"
    "You can get concrete from ice if you want it.|"
    "The Heatbeam from the machine will turn the ice into water.|"
    "Refreezing the water turns it into concrete.|"
    "After this machine, the Ice Boots are waiting.";
// Four lines.
const std::string_view kMap79Congratulations =
    "Congratulations on getting SFlag 6.|"
    "Now, you need to get out.|"
    "It seems that the only way to get out is back in the area with the many blue gates in it.|"
    "Make your way to the area to the east, and then go north.";
// Nine lines, second only to the two ten-line texts. Two sentences each run over two lines, broken
// after "so that" and "but".
const std::string_view kMap96WatchOut =
    "Watch out for the flying jets.|"
    "First off, the enemies have set up three passgates in this area.|"
    "You need to open all three so that|"
    "you can get to the water factory.|"
    "I'll get you more information on the Water Factory once you get there, but|"
    "for now, you need to find these passes so that you can open these passgates.|"
    "First find the red switch and then go to the south west.|"
    "There you'll find a pass behind the red gates.|"
    "After you get it, go south.";
// The first of map 97's two texts, with 5 lines.
const std::string_view kMap97GoEast =
    "Go east and look for a Shock Wave.|"
    "You'll have to ride the river to get to it.|"
    "Once you get it, go back to the north.|"
    "Break the walls in the northern section.|"
    "Shortly inside is the second pass.";
// Three lines.
const std::string_view kMap97ContinueSouth =
    "Continue to the south.|"
    "When you find a boxwave shooter, go past it.|"
    "When you pass it, you should be able to find the third Pass.";
// Three lines.
const std::string_view kMap98YoullHaveToFind =
    "You'll have to find a shortcut that takes you to the north a little bit.|"
    "Search for some teleports once you get there.|"
    "They'll lead to the red switch that lowers the gates here.";
// The first of map 99's two texts, with 3 lines.
const std::string_view kMap99GoodYouHave =
    "Good, you have the Oxygen Pack.|"
    "Under this building is the Water Factory.|"
    "You'll need the Oxygen pack, or you'll drown instantly.";
// The second map 99 text, with 4 lines.
const std::string_view kMap99Stop =
    "STOP!|"
    "You need to get the Oxygen Pack first.|"
    "It's in one of the rooms to the north.|"
    "You'll drown if you go down the stairs here into the Water Factory without oxygen.";
// Four lines.
const std::string_view kMap117ToTheWest =
    "To the west is Fort Twellev.|"
    "Since we are so close to the enemy stronghold, I shouldn't talk while you are near.|"
    "Just keep going to the west to get the 10th SFlag.|"
    "Good luck.";
// Five lines.
const std::string_view kMap132MakeYourWay =
    "Make your way to the south of this volcano.|"
    "When you exit out of the east, you'll be in a desert.|"
    "Continue east here and board the Wood Continent.|"
    "I'll give you more information when you near the end of the desert.|"
    "Good luck.";
// Six lines.
const std::string_view kMap139OkOnceYouBoard =
    "OK, once you board the Wood Continent, go all the way to the west.|"
    "You'll find a Shockwave which you will need.|"
    "This will probably be the most important Shockwave that you will ever obtain.|"
    "Find a warpstone on the east end of the Wood Continent.|"
    "I'll be talking to you shortly after.|"
    "Watch your step, now.";
// Five lines.
const std::string_view kMap143NowIDontKnow =
    "Now, I don't know much about the Bizad Ice Cap, but this I do know.|"
    "This is Plurale Grotto, a square and mostly bottomless cave.|"
    "You'll need to ride skilifts to get across the large chasms.|"
    "But, I don't much of interest here.|"
    "Good luck.";
// Three lines.
const std::string_view kMap152AheadIs =
    "Ahead is some kind of enemy fortress.|"
    "Undoubtedly, the 11th SFlag must be in it somewhere.|"
    "Be safe, now.";
// Three lines.
const std::string_view kMap153ThereSeems =
    "There seems to be a city to the south.|"
    "We've never known there to be another city around here.|"
    "Check it out.";
// Six lines.
const std::string_view kMap159Whoah =
    "Whoah.|"
    "This is the lost city of Sauraqia.|"
    "Our president won't believe this one... ha ha ha.|"
    "Three generations ago, our founder ran through this city looking for SFlags.|"
    "Though, it looks like the city has been transformed a bit.|"
    "Watch out for those optical sensor medusa blocks.";
// Four lines. This is the last entry in the table and the only one for map 171.
const std::string_view kMap171ThisIsAnAutomated =
    "This is an automated Zephyl Aerospace response system.|"
    "The complex self-destruct has been activated due to severe damage to the nuclavate core.|"
    "Please return to the surface.|"
    "All hazard ramps are activated.";

// Returns a view of a function-local static array, built once on the first call. Its string_views
// refer to string literals, which last for the whole program, so the returned span stays valid
// after the call. Entries follow declaration order, not map order: map 2 comes before map 1, and
// one map can have several entries (map 36 has ten). The array's size of 55 must match the
// initializer: more entries fail to compile, while fewer leave value-initialized entries at the
// end.
std::span<const HandlerText> AllHandlerTexts() {
  // The line counts are the ones the scripts rely on (a menu or an "Event" line counts too).
  static const std::array<HandlerText, 55> texts = {{
      {2, "kMap2HeyHey", 5, kMap2HeyHey},
      {1, "kMap1Welcome", 7, kMap1Welcome},
      {1, "kMap1PresidentOk", 10, kMap1PresidentOk},
      {1, "kMap1HereWeGo", 3, kMap1HereWeGo},
      {9, "kMap9Congratulations", 4, kMap9Congratulations},
      {16, "kMap16WaitASecond", 10, kMap16WaitASecond},
      {17, "kMap17UhOh", 5, kMap17UhOh},
      {18, "kMap18Ok", 6, kMap18Ok},
      {28, "kMap28Wow", 3, kMap28Wow},
      {28, "kMap28IGuessYouDidnt", 4, kMap28IGuessYouDidnt},
      {29, "kMap29AhThereYouAre", 6, kMap29AhThereYouAre},
      {30, "kMap30Congratulations", 4, kMap30Congratulations},
      {36, "kMap36Huya", 5, kMap36Huya},
      {36, "kMap36Tirchada", 7, kMap36Tirchada},
      {36, "kMap36Forzan", 7, kMap36Forzan},
      {36, "kMap36SubhojechBuilding", 8, kMap36SubhojechBuilding},
      {36, "kMap36SurgeriusBuilding", 6, kMap36SurgeriusBuilding},
      {36, "kMap36Tesphoret", 6, kMap36Tesphoret},
      {36, "kMap36FortTwellev", 5, kMap36FortTwellev},
      {36, "kMap36Iceburg", 6, kMap36Iceburg},
      {36, "kMap36SoutheastOfIceburg", 5, kMap36SoutheastOfIceburg},
      {36, "kMap36Northeast", 4, kMap36Northeast},
      {49, "kMap49YouCanPush", 3, kMap49YouCanPush},
      {49, "kMap49TakeThisRiver", 4, kMap49TakeThisRiver},
      {55, "kMap55OkWelcome", 4, kMap55OkWelcome},
      {55, "kMap55YouHaventFound", 5, kMap55YouHaventFound},
      {57, "kMap57InOrderToGetPast", 4, kMap57InOrderToGetPast},
      {58, "kMap58KeepYourEyesPeeled", 3, kMap58KeepYourEyesPeeled},
      {64, "kMap64InThisRoom", 4, kMap64InThisRoom},
      {64, "kMap64SurgeriusBuilding", 4, kMap64SurgeriusBuilding},
      {73, "kMap73WellHereWeAre", 5, kMap73WellHereWeAre},
      {74, "kMap74YouShouldBeAble", 3, kMap74YouShouldBeAble},
      {74, "kMap74NowWeNeed", 3, kMap74NowWeNeed},
      {74, "kMap74OkThisIsWhere", 6, kMap74OkThisIsWhere},
      {74, "kMap74GoNorthHere", 5, kMap74GoNorthHere},
      {74, "kMap74IHopeYouAre", 3, kMap74IHopeYouAre},
      {74, "kMap74InThisNextArea", 5, kMap74InThisNextArea},
      {75, "kMap75YouNeedToUse", 3, kMap75YouNeedToUse},
      {75, "kMap75GoToTheEastern", 4, kMap75GoToTheEastern},
      {76, "kMap76ItsEasier", 5, kMap76ItsEasier},
      {79, "kMap79Congratulations", 4, kMap79Congratulations},
      {96, "kMap96WatchOut", 9, kMap96WatchOut},
      {97, "kMap97GoEast", 5, kMap97GoEast},
      {97, "kMap97ContinueSouth", 3, kMap97ContinueSouth},
      {98, "kMap98YoullHaveToFind", 3, kMap98YoullHaveToFind},
      {99, "kMap99GoodYouHave", 3, kMap99GoodYouHave},
      {99, "kMap99Stop", 4, kMap99Stop},
      {117, "kMap117ToTheWest", 4, kMap117ToTheWest},
      {132, "kMap132MakeYourWay", 5, kMap132MakeYourWay},
      {139, "kMap139OkOnceYouBoard", 6, kMap139OkOnceYouBoard},
      {143, "kMap143NowIDontKnow", 5, kMap143NowIDontKnow},
      {152, "kMap152AheadIs", 3, kMap152AheadIs},
      {153, "kMap153ThereSeems", 3, kMap153ThereSeems},
      {159, "kMap159Whoah", 6, kMap159Whoah},
      {171, "kMap171ThisIsAnAutomated", 4, kMap171ThisIsAnAutomated},
  }};
  // The std::array converts implicitly to a std::span<const HandlerText> covering all 55 entries.
  return texts;
}
