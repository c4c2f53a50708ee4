# Sources that compile alone in unity builds, because a file-local name (a static function or variable, or a
# name in an anonymous namespace) clashes with one of another source of the same target. Paths are from the
# source root. Renaming the clashing name and removing the line here is the better fix, when the file is free.
set(KELVARIN_UNITY_SKIP
  # Test sources whose file-local fixtures and helpers share names with another test's.
  tests/Game/protocol/GPGuildPacketTest.cpp
  tests/Game/protocol/GPPacketFriendsSiegeGoldenTest.cpp
  tests/Game/protocol/GPPacketGoldenTest.cpp
  tests/Game/protocol/GPPacketRecordTest.cpp
  tests/Game/protocol/GPPacketSchemaBattleGuildTest.cpp
  tests/Game/protocol/GPPacketSchemaTest.cpp
  tests/Game/protocol/GPPacketViewBattleGuildTest.cpp
  tests/Game/protocol/GPPacketViewTest.cpp
  tests/engine/render/MeshFileTest.cpp
  tests/engine/render/MeshMapTest.cpp
  tests/engine/render/MeshRendererTest.cpp
  tests/engine/resources/ResourceManagerTextsTest.cpp
  tests/engine/scene/SpriteRenderTest.cpp
  tests/engine/scene/DebugTextOverlayTest.cpp     # kept out of the batches so the older scene tests keep theirs
  tests/engine/ui/UIMaskTest.cpp
  tests/engine/ui/UIViewTest.cpp
  tests/engine/ui/UIWidgetsEndToEndTest.cpp
  tests/engine/ui/WidgetsEndToEndTest.cpp
  tests/netkit/client/ClientRecordsTest.cpp
  tests/netkit/client/FrameMoveTest.cpp
  tests/netkit/client/HlaTest.cpp
  tests/netkit/client/KitClientMilestoneTest.cpp
  tests/netkit/client/KitP2PEndToEndTest.cpp
  tests/netkit/client/NetClientLifecycleTest.cpp
  tests/netkit/client/PeerHolepunchTest.cpp
  tests/netkit/client/ReliableUdpHostTest.cpp
  tests/netkit/client/RemotePeerTest.cpp
  tests/netkit/client/RmiFrameworkTest.cpp
  tests/netkit/client/SendPathTest.cpp
  tests/netkit/transport/FastHeapTest.cpp
  tests/netkit/transport/StreamQueueTest.cpp
  tests/netkit/transport/TcpFramingTest.cpp
  tests/netkit/transport/TcpLayerTest.cpp
  tests/netkit/transport/UdpPacketDefragBoardTest.cpp
  tests/netkit/transport/UdpPacketFragBoardTest.cpp
  tests/netkit/transport/UdpSocketTest.cpp
)
