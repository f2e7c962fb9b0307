// The handler's long radio texts and the other speeches of three or more lines, kept in one
// place so that the wording stays exactly as written and each text is stored once. Lines are
// separated by "|"; a line "Event" hands over to the event runner.
#pragma once

#include <span>
#include <string_view>

extern const std::string_view kMap2HeyHey;
extern const std::string_view kMap1Welcome;
extern const std::string_view kMap1PresidentOk;
extern const std::string_view kMap1HereWeGo;
extern const std::string_view kMap9Congratulations;
extern const std::string_view kMap16WaitASecond;
extern const std::string_view kMap17UhOh;
extern const std::string_view kMap18Ok;
extern const std::string_view kMap28Wow;
extern const std::string_view kMap28IGuessYouDidnt;
extern const std::string_view kMap29AhThereYouAre;
extern const std::string_view kMap30Congratulations;
extern const std::string_view kMap36Huya;
extern const std::string_view kMap36Tirchada;
extern const std::string_view kMap36Forzan;
extern const std::string_view kMap36SubhojechBuilding;
extern const std::string_view kMap36SurgeriusBuilding;
extern const std::string_view kMap36Tesphoret;
extern const std::string_view kMap36FortTwellev;
extern const std::string_view kMap36Iceburg;
extern const std::string_view kMap36SoutheastOfIceburg;
extern const std::string_view kMap36Northeast;
extern const std::string_view kMap49YouCanPush;
extern const std::string_view kMap49TakeThisRiver;
extern const std::string_view kMap55OkWelcome;
extern const std::string_view kMap55YouHaventFound;
extern const std::string_view kMap57InOrderToGetPast;
extern const std::string_view kMap58KeepYourEyesPeeled;
extern const std::string_view kMap64InThisRoom;
extern const std::string_view kMap64SurgeriusBuilding;
extern const std::string_view kMap73WellHereWeAre;
extern const std::string_view kMap74YouShouldBeAble;
extern const std::string_view kMap74NowWeNeed;
extern const std::string_view kMap74OkThisIsWhere;
extern const std::string_view kMap74GoNorthHere;
extern const std::string_view kMap74IHopeYouAre;
extern const std::string_view kMap74InThisNextArea;
extern const std::string_view kMap75YouNeedToUse;
extern const std::string_view kMap75GoToTheEastern;
extern const std::string_view kMap76ItsEasier;
extern const std::string_view kMap79Congratulations;
extern const std::string_view kMap96WatchOut;
extern const std::string_view kMap97GoEast;
extern const std::string_view kMap97ContinueSouth;
extern const std::string_view kMap98YoullHaveToFind;
extern const std::string_view kMap99GoodYouHave;
extern const std::string_view kMap99Stop;
extern const std::string_view kMap117ToTheWest;
extern const std::string_view kMap132MakeYourWay;
extern const std::string_view kMap139OkOnceYouBoard;
extern const std::string_view kMap143NowIDontKnow;
extern const std::string_view kMap152AheadIs;
extern const std::string_view kMap153ThereSeems;
extern const std::string_view kMap159Whoah;
extern const std::string_view kMap171ThisIsAnAutomated;

// Every long text with the map that says it and the number of lines its script expects.
struct HandlerText {
  int Map;
  std::string_view Name;
  int Lines;
  std::string_view Text;
};
std::span<const HandlerText> AllHandlerTexts();
