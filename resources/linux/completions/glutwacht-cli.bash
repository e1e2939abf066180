# bash completion for glutwacht-cli: its commands, their options and values, and
# the names of the game's scripts.

# Completion runs at every TAB, so the functions below set variables rather
# than print: each command substitution forks a shell, and on a busy machine a
# fork costs milliseconds.

# Sets _glutwacht_cli_word to the word as the shell will read it: without its
# quotes and backslashes, with "~" as the home folder.
_glutwacht_cli_dequote() {
  local word=$1
  word=${word#[\"\']}
  word=${word%[\"\']}
  word=${word//\\/}
  [[ $word == '~' || $word == '~/'* ]] && word=$HOME${word#\~}
  _glutwacht_cli_word=$word
}

# Sets the array _glutwacht_cli_names to the game's scripts by scenario name:
# the scripts the command-line program lists, that is the scenario folder's
# "*.cs" files less the tutorial missions and helper scripts. The game is the
# one the command line names (--game-folder, --demo), else the one
# `glutwacht-cli locate` found; reading the folder is cheap, unlike the
# analysis `status` makes of every script.
_glutwacht_cli_scripts() {
  local folder=$1 demo=$2 program file name
  _glutwacht_cli_names=()
  if [[ $demo == 1 ]]; then
    program=$(command -v glutwacht-cli) || return
    folder=${program%/*}/../share/glutwacht/demo
  fi
  [[ -n $folder ]] || return
  local had_nullglob=0
  shopt -q nullglob && had_nullglob=1
  shopt -s nullglob
  for file in "${folder%/}"/[Dd]ata/[Ss]cenarios/*.[Cc][Ss]; do
    name=${file##*/}
    case $name in
      Arretium.cs | Brundisium.cs | Capua.cs | Verona.cs | Genoa.cs | Tools.cs | AssemblyInfo.cs) ;;
      *) _glutwacht_cli_names+=("${name%.[Cc][Ss]}") ;;
    esac
  done
  ((had_nullglob)) || shopt -u nullglob
}

# Sets _glutwacht_cli_found to the game folder `glutwacht-cli locate` finds.
# The search reads every launcher's files; a TAB pressed again within a minute
# takes the folder found before, and a search that takes longer than two
# seconds (a launcher's file of gigabytes, a hung network folder) gives no
# folder rather than hold the shell.
_glutwacht_cli_find_game() {
  if [[ -n ${_glutwacht_cli_found-} ]] && ((SECONDS - _glutwacht_cli_found_at < 60)) &&
    [[ -d ${_glutwacht_cli_found%/} ]]; then
    return
  fi
  local listing
  listing=$(timeout 2 glutwacht-cli --language de locate 2>/dev/null)
  _glutwacht_cli_found=''
  [[ $listing =~ (^|$'\n')Spielordner:\ ([^$'\n']*) ]] && _glutwacht_cli_found=${BASH_REMATCH[2]}
  _glutwacht_cli_found_at=$SECONDS
}

# Sets _glutwacht_cli_quoted_word to a name as it is to stand after the quote
# the player opened (none, " or '), so that the shell reads it back as that one
# name: readline puts it after the quote and closes the quote itself. A
# variable, not output: a subshell per name would cost a game of 500 scenarios
# seconds.
_glutwacht_cli_quoted() {
  local quote=$1 word=$2
  case $quote in
    \")
      word=${word//\\/\\\\}
      word=${word//\$/\\\$}
      word=${word//\`/\\\`}
      word=${word//\"/\\\"}
      _glutwacht_cli_quoted_word=$word
      ;;
    \') _glutwacht_cli_quoted_word=${word//\'/\'\\\'\'} ;;
    *) printf -v _glutwacht_cli_quoted_word '%q' "$word" ;;
  esac
}

# Sets COMPREPLY to the script names that begin with the word typed, quoted for
# the command line as the word was begun: scenario names hold blanks.
_glutwacht_cli_offer() {
  local word quote='' _glutwacht_cli_word _glutwacht_cli_quoted_word
  [[ $1 == [\"\']* ]] && quote=${1:0:1}
  _glutwacht_cli_dequote "$1"
  COMPREPLY=()
  for word in "${_glutwacht_cli_names[@]}"; do
    [[ -n $word && $word == "$_glutwacht_cli_word"* ]] || continue
    _glutwacht_cli_quoted "$quote" "$word"
    COMPREPLY+=("$_glutwacht_cli_quoted_word")
  done
}

_glutwacht_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local option=''
  # "--fire=o": bash splits the word at "=".
  if [[ $cur == = ]]; then
    option=$prev
    cur=''
  elif [[ $prev == = ]]; then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $prev == -* ]]; then
    option=$prev
  fi

  local command='' folder='' demo=0 names=0 i word _glutwacht_cli_word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      --game-folder)
        [[ ${COMP_WORDS[i + 1]} == = ]] && i=$((i + 1))
        if ((i + 1 < COMP_CWORD)); then
          _glutwacht_cli_dequote "${COMP_WORDS[i + 1]}"
          folder=$_glutwacht_cli_word
        fi
        i=$((i + 1))
        ;;
      --demo) demo=1 ;;
      --fire | --god | --plague | --weather | -o | --output | --language)
        [[ ${COMP_WORDS[i + 1]} == = ]] && i=$((i + 1))
        i=$((i + 1))
        ;;
      -*) ;;
      *)
        if [[ -z $command ]]; then command=$word; else names=$((names + 1)); fi
        ;;
    esac
  done

  case $option in
    --game-folder)
      local IFS=$'\n'
      COMPREPLY=($(compgen -d -- "$cur"))
      compopt -o filenames 2>/dev/null
      return
      ;;
    --fire | --god | --plague | --weather)
      COMPREPLY=($(compgen -W 'on off' -- "$cur"))
      return
      ;;
    --language)
      COMPREPLY=($(compgen -W 'de en' -- "$cur"))
      return
      ;;
    -o | --output)
      local IFS=$'\n'
      COMPREPLY=($(compgen -f -- "$cur"))
      compopt -o filenames 2>/dev/null
      return
      ;;
  esac

  local global='--game-folder --demo --language --help -h'
  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "$global --version" -- "$cur"))
    else
      COMPREPLY=($(compgen -W 'status apply restore reapply settings preview locate' -- "$cur"))
    fi
    return
  fi

  local options=''
  case $command in
    status) options='--json --verbose -v' ;;
    apply) options='--fire --god --plague --weather --json --all' ;;
    restore) options='--yes -y --json --all' ;;
    reapply) options='--all --dry-run' ;;
    settings)
      # "settings export [DATEI]", "settings import DATEI"
      if ((names == 0)); then
        COMPREPLY=($(compgen -W 'export import' -- "$cur"))
      else
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
      fi
      return
      ;;
    preview) options='--output' ;;
    locate) options='--json --forget' ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    [[ $command == locate ]] && global='--help -h'
    [[ $command == preview ]] && options+=' -o'
    COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
    return
  fi
  case $command in
    status | apply | restore | reapply) ;;
    preview) ((names == 0)) || return ;;
    *) return ;;
  esac
  if [[ $demo != 1 && -z $folder ]]; then
    _glutwacht_cli_find_game
    folder=$_glutwacht_cli_found
  fi
  local _glutwacht_cli_names
  _glutwacht_cli_scripts "$folder" "$demo"
  _glutwacht_cli_offer "$cur"
}

complete -F _glutwacht_cli glutwacht-cli
