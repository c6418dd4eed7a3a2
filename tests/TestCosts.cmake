# The slowest tests, each with roughly the seconds it takes in the sanitizer build.
# ctest starts tests of a higher cost first, so a long one does not start near
# the end of a parallel run and keep the other cores idle while it finishes.
# Once a build folder has run its tests, ctest's own measured times take over.
# (A name that no longer exists is ignored.)
set_tests_properties(GameFixture.TheWholeChainInOneRun PROPERTIES COST 78)
set_tests_properties(EveryLevel/WindowQuality.RouteLevelOneDrivesPastItsFirstStop/5 PROPERTIES COST 26)
set_tests_properties(EveryLevel/WindowQuality.RouteLevelOneDrivesPastItsFirstStop/4 PROPERTIES COST 19)
set_tests_properties(EveryLevel/WindowQuality.RouteLevelOneDrivesPastItsFirstStop/3 PROPERTIES COST 17)
set_tests_properties(EveryLevel/WindowQuality.RouteLevelOneDrivesPastItsFirstStop/2 PROPERTIES COST 12)
set_tests_properties(ReceiverTest.TwelveThousandLargeMessagesKeepMemoryBounded PROPERTIES COST 40)
set_tests_properties(ReceiverTest.SurvivesAHundredThousandGeneratedMessages PROPERTIES COST 10)
set_tests_properties(StopSignalProcess.AutoplayAndWindowSaveAndExit PROPERTIES COST 9)
set_tests_properties(GameFixture.TwoRunsOfALevelAreTheSame PROPERTIES COST 8)
set_tests_properties(ParkingScene.LayoutTable PROPERTIES COST 7)
set_tests_properties(EveryLevel/WindowQuality.RouteLevelOneDrivesPastItsFirstStop/1 PROPERTIES COST 7)
set_tests_properties(EveryLevel/WindowQuality.RouteLevelOneDrivesPastItsFirstStop/0 PROPERTIES COST 5)
set_tests_properties(StopSignalProcess.AutomationIdleOrInALongCommandSavesAndExits PROPERTIES COST 5)
set_tests_properties(GameFixture.EditorAndDrivingScreenListTheSameTenControlsInOneOrderAndDesign PROPERTIES COST 5)
