-- Shared by the scripts that ardour7-lua runs for the Ardour end-to-end test: starting the
-- engine, checks that end the run with a message, reading and setting Kolbrin's parameters,
-- and rendering through Ardour's bounce and its export.
--
-- Lines for the driver script start with "@@ " and hold space-separated fields; everything
-- else Ardour and these scripts print is log.

local common = {}

common.rate = 48000
common.pluginName = "Kolbrin"
common.trackName = "T"
common.generatorName = "Kolbrin Test Tones"
-- Our export format: 32-bit float WAV, no dither, no normalisation (export/ in this folder).
common.exportPreset = "6b6f6c62-7269-6e00-0000-000000000002"
common.renderSeconds = 3.5

-- Parameter order, names and the number of choices of each.
common.parameters = {
	{ name = "Pow", choices = 2, default = 1 },
	{ name = "LowCut", choices = 11, default = 0 },
	{ name = "HiCut", choices = 11, default = 1 },
	{ name = "Z", choices = 2, default = 0 },
}

function common.log (...)
	print (...)
	io.stdout:flush ()
end

function common.emit (...)
	local fields = {}
	for i, v in ipairs ({ ... }) do fields[i] = tostring (v) end
	common.log ("@@ " .. table.concat (fields, " "))
end

function common.check (condition, message)
	if not condition then
		error ("FAILED: " .. message, 0)
	end
end

-- Normalised values are floats in the plug-in: print them with every digit a float has.
function common.format (value)
	return string.format ("%.9g", value)
end

function common.startEngine ()
	local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
	common.check (backend and not backend:isnil (), "Ardour's Dummy backend is not available")
	-- Silence at the inputs: the track's generator supplies the signal.
	backend:set_device_name ("Silence")
	backend:set_sample_rate (common.rate)
	common.check (AudioEngine:start (false) == 0, "the Dummy backend does not start")
	common.check (AudioEngine:running (), "the engine is not running")
end

function common.findKolbrin (track)
	local i = 0
	while true do
		local proc = track:nth_plugin (i)
		if proc:isnil () then
			return nil
		end
		if proc:name () == common.pluginName then
			return proc
		end
		i = i + 1
	end
end

-- Starts the engine and loads a saved session; returns it with its track and Kolbrin insert.
function common.loadSession (folder, name)
	common.startEngine ()
	local session = load_session (folder, name)
	common.check (session, "Ardour cannot load " .. folder .. "/" .. name)
	local track = session:route_by_name (common.trackName)
	common.check (track and not track:isnil (), "the session has no track " .. common.trackName)
	local proc = common.findKolbrin (track)
	common.check (proc, "the reloaded track has no Kolbrin insert")
	return session, track, proc
end

function common.values (proc)
	local values = {}
	for i = 1, #common.parameters do
		values[i] = ARDOUR.LuaAPI.get_processor_param (proc, i - 1)
	end
	return values
end

function common.setValues (proc, values)
	for i, v in ipairs (values) do
		common.check (ARDOUR.LuaAPI.set_processor_param (proc, i - 1, v), "cannot set " .. common.parameters[i].name)
	end
end

-- Normalised values as a choice parameter holds them: position / (choices - 1), as a float.
function common.choiceValue (index, position)
	local value = position / (common.parameters[index].choices - 1)
	return (string.unpack ("f", string.pack ("f", value)))
end

function common.checkValues (proc, expected, what)
	local values = common.values (proc)
	for i, p in ipairs (common.parameters) do
		common.check (values[i] == expected[i], string.format ("%s: %s is %s, expected %s", what, p.name,
			common.format (values[i]), common.format (expected[i])))
	end
end

function common.emitValues (label, proc)
	local fields = { "values", label }
	for _, v in ipairs (common.values (proc)) do fields[#fields + 1] = common.format (v) end
	common.emit (table.unpack (fields))
end

-- Tells the driver which files hold the left and the right channel of a render and with
-- which settings it was made.
local function emitRender (name, leftFile, rightFile, proc)
	local fields = { "render", name, leftFile, rightFile }
	for _, v in ipairs (common.values (proc)) do fields[#fields + 1] = common.format (v) end
	common.emit (table.unpack (fields))
end

-- Renders the track from the session start through its inserts up to and including Kolbrin,
-- as Ardour's bounce with processing does, into one mono WAV file per channel in the
-- session's audio folder.
function common.bounce (track, proc, name)
	local region = track:to_track ():bounce_range (0, math.floor (common.renderSeconds * common.rate),
		ARDOUR.InterThreadInfo (), proc, true, name, false)
	common.check (region and not region:isnil (), "Ardour cannot bounce " .. name)
	local files = {}
	for source in region:master_sources ():iter () do
		files[#files + 1] = source:to_filesource ():path ()
	end
	common.check (#files == 2, "the bounce of " .. name .. " has " .. #files .. " channels")
	emitRender (name, files[1], files[2], proc)
end

-- Renders the session's master bus through Ardour's export into folder/name.wav.
function common.export (session, proc, folder, name)
	local export = session:simple_export ()
	export:set_name (name)
	export:set_folder (folder)
	export:set_range (0, math.floor (common.renderSeconds * common.rate))
	common.check (export:set_preset (common.exportPreset), "Ardour does not know our export preset")
	common.check (export:check_outputs (), "the export has no outputs")
	common.check (export:run_export (), "the export of " .. name .. " failed")
	local file = folder .. "/" .. name .. ".wav"
	common.check (ARDOUR.LuaAPI.file_test (file, ARDOUR.LuaAPI.FileTest.Exists), "the export wrote no " .. file)
	emitRender (name, file, file, proc)
end

-- Ardour's timing of the insert since the last clear: microseconds per process cycle.
function common.emitCycleTime (label, session, proc)
	local ok, stats = proc:to_insert ():get_stats (0, 0, 0, 0)
	if ok then
		common.emit ("cycle", label, session:get_block_size (), stats[1], stats[2],
			string.format ("%.1f", stats[3]), string.format ("%.1f", stats[4]))
	else
		common.emit ("cycle", label, session:get_block_size (), "none")
	end
end

return common
