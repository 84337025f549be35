#!/usr/bin/env bash
# Makes the app's sounds with sox: mono, 22050 Hz, 16-bit WAV, into assets/sounds/.
# The WAV files are committed, so the build never needs sox; rerun this after changing a sound.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v sox >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq sox >/dev/null
fi
out="$root/assets/sounds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# -R: repeatable noise, so rerunning gives the same files.
fmt=(-R -r 22050 -c 1 -b 16 -e signed-integer)
gen() { sox "${fmt[@]}" -n "$@"; }
calc() { awk "BEGIN { print $1 }"; }

# Soft click: a short rising sine "pop" with a rounded decay; nothing sharp for small ears.
gen "$out/click.wav" synth 0.07 sine 650-1300 fade h 0.004 0.07 0.06 lowpass 3000 gain -n -6

# Camera shutter: two muffled noise bursts ("click-clack") 90 ms apart.
gen "$work/open.wav" synth 0.035 whitenoise bandpass 2500 1.2q fade q 0.002 0.035 0.03
gen "$work/close.wav" synth 0.05 whitenoise bandpass 1600 1.2q fade q 0.002 0.05 0.045 pad 0.09
sox "${fmt[@]}" -m "$work/open.wav" "$work/close.wav" "$out/camera.wav" lowpass 6000 gain -n -7

# The effects of the actions the click does not cover: short, soft, and quieter than the music
# (peaks of -15 to -18 dBFS against the music's -9), so they never startle.
# A stroke begins: a brief airy swish.
gen "$out/stroke.wav" synth 0.12 pinknoise bandpass 1400 0.8q fade q 0.02 0.12 0.08 lowpass 4000 gain -n -18
# A sticker is stamped: a round low "boop" falling in pitch.
gen "$out/stamp.wav" synth 0.11 sine 420-190 fade h 0.005 0.11 0.08 lowpass 2500 gain -n -15
# A mirrored stroke begins: the swish and, just after, a brighter echo of it for the other half.
gen "$work/mirror1.wav" synth 0.1 pinknoise bandpass 1200 0.8q fade q 0.02 0.1 0.07
gen "$work/mirror2.wav" synth 0.1 pinknoise bandpass 2000 0.8q fade q 0.02 0.1 0.07 gain -4 pad 0.08
sox "${fmt[@]}" -m "$work/mirror1.wav" "$work/mirror2.wav" "$out/mirror.wav" lowpass 4000 gain -n -18
# The bucket fills: a rising "bloop", like a drop landing in water.
gen "$out/fill.wav" synth 0.18 sine 280-760 fade q 0.01 0.18 0.1 lowpass 3000 gain -n -15
# The canvas is cleared: a soft whoosh that swells and fades.
gen "$out/clear.wav" synth 0.32 brownnoise lowpass 1800 fade q 0.12 0.32 0.18 gain -n -16
# A picture list moves on: a short light slide up.
gen "$out/list_move.wav" synth 0.07 sine 520-780 fade h 0.005 0.07 0.05 lowpass 3000 gain -n -16
# The gallery's slideshow moves on to the next picture: a soft, slow two-note chime, rising.
gen "$work/slide1.wav" synth 0.26 sine 784 fade h 0.01 0.26 0.22
gen "$work/slide2.wav" synth 0.3 sine 1175 fade h 0.01 0.3 0.26 gain -3 pad 0.12
sox "${fmt[@]}" -m "$work/slide1.wav" "$work/slide2.wav" "$out/slide.wav" lowpass 3000 gain -n -18
# A button that cannot act: a soft, low two-note "uh-uh", falling, never a buzzer.
gen "$work/no1.wav" synth 0.08 sine 330 fade h 0.01 0.08 0.05
gen "$work/no2.wav" synth 0.1 sine 262 fade h 0.01 0.1 0.07 pad 0.1
sox "${fmt[@]}" -m "$work/no1.wav" "$work/no2.wav" "$out/no.wav" lowpass 2000 gain -n -17
# Something did not work (the picture was not saved): a slow falling "wah-wah", longer than the no.
gen "$out/oops.wav" synth 0.42 sine 440-220 tremolo 6 60 fade h 0.02 0.42 0.15 lowpass 2500 gain -n -15

# Background music: a slow music-box tune on the C major pentatonic scale over soft bass notes,
# 8 s, quiet so the effects stand out. The last bar rests, so the loop joins itself smoothly.
length=8
declare -A freq=([G4]=392.00 [A4]=440.00 [C5]=523.25 [D5]=587.33 [E5]=659.25 [G5]=783.99 [A5]=880.00
                 [A2]=110.00 [C3]=130.81 [F2]=87.31 [G2]=98.00)
melody=(E5 G5 A5 G5  E5 D5 C5 -  D5 E5 G5 E5  D5 C5 - -)
step=$(calc "$length / ${#melody[@]}")
last=$(( ${#melody[@]} - 3 ))
gen "$work/silence.wav" trim 0 "$length"
parts=("$work/silence.wav")
for i in "${!melody[@]}"; do
  note=${melody[$i]}
  [ "$note" = "-" ] && continue
  start=$(calc "$i * $step")
  ring=$([ "$i" -eq "$last" ] && calc "$length - $start - 0.4" || echo 0.9)
  gen "$work/m$i.wav" synth "$ring" sine "${freq[$note]}" fade l 0.01 "$ring" "$(calc "$ring - 0.02")" \
    gain -4 pad "$start"
  parts+=("$work/m$i.wav")
done
bass=(C3 A2 F2 G2)
for i in "${!bass[@]}"; do
  gen "$work/b$i.wav" synth 1.9 sine "${freq[${bass[$i]}]}" fade h 0.3 1.9 0.8 gain -10 pad "$(calc "$i * 2")"
  parts+=("$work/b$i.wav")
done
sox "${fmt[@]}" -m "${parts[@]}" "$work/mix.wav"
sox "$work/mix.wav" "${fmt[@]}" "$out/music.wav" reverb 25 50 40 \
  fade 0 "$length" 0.3 gain -n -9

for f in click camera stroke stamp mirror fill clear list_move slide no oops music; do
  printf '%-9s %5.2f s  %s\n' "$f" "$(soxi -D "$out/$f.wav")" "$(soxi -t "$out/$f.wav") $(soxi -r "$out/$f.wav") Hz"
done

# ---- Sounds for each action. None is louder than the click, in peak or in RMS.

# Quiet one-second loops, one per brush, played while the pointer moves. Their wobbles repeat
# a whole number of times a second and the ends are eased, so the loop joins itself.
# loop NAME SOURCE EFFECTS...: full-scale noise is turned down first, so no filter clips.
loop() { gen "$out/$1.wav" synth 1 $2 gain -12 "${@:3}" fade h 0.01 1 0.01; }
brush_loops() {
  loop brush_pencil brownnoise highpass 1800 bandpass 3200 1q tremolo 12 45 gain -n -24     # graphite scratching
  loop brush_marker pinknoise bandpass 900 0.8q lowpass 2000 tremolo 4 20 gain -n -25       # felt gliding
  loop brush_spray whitenoise highpass 3000 lowpass 9000 tremolo 20 15 gain -n -27          # a fine hiss
  loop brush_magic "sine 1047 sine 1319 sine 1568" remix - tremolo 8 70 gain -n -26           # twinkling chord
  loop brush_pattern pinknoise bandpass 600 1q tremolo 6 90 gain -n -25                     # rolling stamps
  loop brush_eraser brownnoise lowpass 700 tremolo 7 50 gain -n -23                         # rubbing
  loop brush_mirror "sine 660 sine 663" remix - tremolo 2 30 gain -n -28                      # a slow shimmer
}

# One stamp sound per sticker set (stamp_set0 ... stamp_set7, in the sets' order).
stamp_sounds() {
  gen "$out/stamp_set0.wav" synth 0.3 sine 1568 sine 2093 remix - fade h 0.002 0.3 0.28 gain -n -10  # stars: ting
  gen "$out/stamp_set1.wav" synth 0.12 sine 300-520 fade h 0.005 0.12 0.08 gain -n -10              # animals: boop
  gen "$out/stamp_set2.wav" synth 0.1 sine 900-240 fade h 0.002 0.1 0.07 gain -n -10                # fruit: plop
  gen "$work/beep.wav" synth 0.07 sine 660 fade h 0.005 0.07 0.02
  sox "$work/beep.wav" "$work/beep.wav" "${fmt[@]}" "$out/stamp_set3.wav" pad 0 0.05 gain -n -12  # vehicles: beep beep
  gen "$out/stamp_set4.wav" synth 0.16 sine 400-1200 fade q 0.01 0.16 0.1 gain -n -10              # flowers: bloom
  gen "$work/blub.wav" synth 0.06 sine 300-900 fade h 0.003 0.06 0.03 pad 0 0.02
  sox "$work/blub.wav" "$work/blub.wav" "${fmt[@]}" "$out/stamp_set5.wav" gain -n -10              # sea: blub blub
  gen "$out/stamp_set6.wav" synth 0.35 sine 500-1500 tremolo 30 40 fade h 0.01 0.35 0.15 gain -n -12  # space: woo
  gen "$out/stamp_set7.wav" synth 0.2 triangle 1175 fade h 0.002 0.2 0.18 gain -n -10              # sweets: pling
}

# Calls of the animal stickers: set 1 (cat ... chick) and the sea's fish, crab and whale.
animal_calls() {
  gen "$work/mi.wav" synth 0.15 sawtooth 500-900 fade h 0.03 0.15 0
  gen "$work/aow.wav" synth 0.3 sawtooth 900-450 fade h 0 0.3 0.2
  sox "$work/mi.wav" "$work/aow.wav" "${fmt[@]}" "$out/call_cat.wav" lowpass 2200 lowpass 2200 gain -n -10           # meow
  gen "$work/woof.wav" synth 0.12 sawtooth 220-140 fade h 0.01 0.12 0.08 pad 0 0.06
  sox "$work/woof.wav" "$work/woof.wav" "${fmt[@]}" "$out/call_dog.wav" lowpass 1200 gain -n -10         # woof woof
  gen "$out/call_bear.wav" synth 0.6 sawtooth 90 gain -12 tremolo 25 80 lowpass 600 fade h 0.1 0.6 0.3 gain -n -10  # growl
  gen "$out/call_rabbit.wav" synth 0.3 sine 200-800 tremolo 12 40 fade h 0.01 0.3 0.15 gain -n -12      # boing of a hop
  gen "$work/oink.wav" synth 0.18 sawtooth 180-140 tremolo 40 60 fade h 0.01 0.18 0.1 pad 0 0.05
  sox "$work/oink.wav" "$work/oink.wav" "${fmt[@]}" "$out/call_pig.wav" lowpass 1500 gain -n -10         # oink oink
  gen "$work/rib.wav" synth 0.1 square 120 tremolo 60 90 fade h 0.005 0.1 0.03 pad 0 0.04
  sox "$work/rib.wav" "$work/rib.wav" "${fmt[@]}" "$out/call_frog.wav" gain -6 lowpass 1800 gain -n -12         # ribbit
  gen "$work/squeak.wav" synth 0.08 sine 3000-3600 fade h 0.005 0.08 0.03 pad 0 0.05
  sox "$work/squeak.wav" "$work/squeak.wav" "${fmt[@]}" "$out/call_mouse.wav" gain -n -14               # squeak squeak
  gen "$work/roar.wav" synth 0.9 sawtooth 80-60 gain -12 tremolo 18 60
  gen "$work/breath.wav" synth 0.9 brownnoise gain -12 lowpass 900
  sox "${fmt[@]}" -m "$work/roar.wav" "$work/breath.wav" "$out/call_lion.wav" lowpass 900 \
    fade q 0.12 0.9 0.5 gain -n -9                                                                     # roar
  gen "$work/munch.wav" synth 0.07 brownnoise lowpass 1200 fade h 0.005 0.07 0.04 pad 0 0.06
  sox "$work/munch.wav" "$work/munch.wav" "$work/munch.wav" "${fmt[@]}" "$out/call_panda.wav" gain -n -12  # munch
  gen "$work/cheep.wav" synth 0.07 sine 2500-3200 gain -1 fade h 0.005 0.07 0.03 pad 0 0.04
  sox "$work/cheep.wav" "$work/cheep.wav" "$work/cheep.wav" "${fmt[@]}" "$out/call_chick.wav" gain -n -12  # cheep
  gen "$out/call_fish.wav" synth 0.12 sine 250-700 fade h 0.005 0.12 0.06 gain -n -12                  # blub
  gen "$work/clack.wav" synth 0.03 whitenoise bandpass 2200 2q fade h 0.002 0.03 0.02 pad 0 0.06
  sox "$work/clack.wav" "$work/clack.wav" "$work/clack.wav" "${fmt[@]}" "$out/call_crab.wav" gain -n -12  # click-clack
  gen "$out/call_whale.wav" synth 0.9 sine 280-520 tremolo 3 30 fade q 0.2 0.9 0.4 gain -n -12        # whale song
}

# The picture swept away when cleared: a broom's swish that swells and fades.
clear_sweep() {
  gen "$out/clear_sweep.wav" synth 0.6 pinknoise bandpass 1200 0.7q tremolo 3 40 fade q 0.15 0.6 0.35 gain -n -12
}

# The camera's flash as the picture flies into its corner: a bright shimmer over a whoosh.
camera_flash() {
  gen "$work/shine.wav" synth 0.15 sine 2093-4186 gain -1 fade h 0.005 0.15 0.1
  gen "$work/whoosh.wav" synth 0.45 pinknoise lowpass 3000 fade q 0.05 0.45 0.35
  sox "${fmt[@]}" -m "$work/shine.wav" "$work/whoosh.wav" "$out/camera_flash.wav" gain -n -12
}

brush_loops
stamp_sounds
animal_calls
clear_sweep
camera_flash
for f in "$out"/brush_*.wav "$out"/stamp_set*.wav "$out"/call_*.wav "$out"/clear_sweep.wav "$out"/camera_flash.wav; do
  printf '%-13s %5.2f s\n' "$(basename "$f" .wav)" "$(soxi -D "$f")"
done
