-- ardour7-lua export_session.lua SESSION_FOLDER SESSION_NAME EXPORT_FOLDER
--
-- Loads the saved session, switches Kolbrin's power on and renders the master bus through
-- Ardour's export into EXPORT_FOLDER/export.wav. One export per process: Ardour 7.3 can
-- corrupt its own heap when it exports, with or without our plug-in, so the driver may have
-- to run this more than once, and nothing else depends on this process.

local common = dofile (debug.getinfo (1, "S").source:match ("^@(.*/)") .. "session_common.lua")
local check = common.check
local sessionFolder, sessionName, exportFolder = arg[1], arg[2], arg[3]
check (sessionFolder and sessionName and exportFolder, "usage: export_session.lua SESSION_FOLDER NAME EXPORT_FOLDER")

local session, track, proc = common.loadSession (sessionFolder, sessionName)

local values = common.values (proc)
values[1] = common.choiceValue (1, 1)
common.setValues (proc, values)
proc:to_insert ():clear_stats ()
common.export (session, proc, exportFolder, "export")
common.emitCycleTime ("export", session, proc)
