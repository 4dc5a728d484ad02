ardour {
	["type"] = "dsp",
	name = "Kolbrin Test Tones",
	category = "Utility",
	license = "MIT",
	author = "Pellmar Audio",
	description = [[A steady sum of sines on both channels, in place of the track's input, so that a render through the insert after it can be measured at each tone's frequency.]]
}

-- Whole numbers of hertz: over any whole second every tone has a whole number of periods, so
-- each one's amplitude can be measured apart from the others.
local tones = { 50, 100, 1000, 8000, 15000 }
local amplitude = 0.15

local rate = 48000
local position = 0

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

function dsp_init (sample_rate)
	rate = sample_rate
end

function dsp_run (ins, outs, n_samples)
	local left = outs[1]:array ()
	local right = outs[2]:array ()
	for s = 1, n_samples do
		local t = (position + s - 1) / rate
		local v = 0
		for _, f in ipairs (tones) do
			v = v + amplitude * math.sin (2 * math.pi * f * t)
		end
		left[s] = v
		right[s] = v
	end
	-- Every tone repeats after one second, so the position can wrap there and the phase
	-- stays as exact after an hour as at the start.
	position = (position + n_samples) % math.floor (rate)
end
