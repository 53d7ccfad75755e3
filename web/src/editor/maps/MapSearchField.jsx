import PropTypes from 'prop-types';
import { Controller } from 'react-hook-form';
import Autocomplete, { createFilterOptions } from '@mui/material/Autocomplete';
import TextField from '@mui/material/TextField';
import { selectElementId } from '../blocks/fields/fieldRules.js';
import { MAP_SEARCH_SHOWN } from './mapListLimits.js';

const filterOptions = createFilterOptions({ limit: MAP_SEARCH_SHOWN });

// The map field for a list too long for a select, which would draw every
// entry as the list opens: a text field that lists the first maps whose
// names hold what is typed. Each listed option carries its name in
// data-value, as the select's options do. keptMap: the stored map, offered
// also when the list does not hold it.
export function MapSearchField({ t, control, maps, keptMap = '', rules }) {
  const names = maps.map((map) => map.name);
  const options = keptMap && !names.includes(keptMap) ? [...names, keptMap] : names;
  return (
    <Controller
      name="map"
      control={control}
      rules={rules}
      render={({ field, fieldState }) => (
        <Autocomplete
          fullWidth
          id={selectElementId('map')}
          options={options}
          filterOptions={filterOptions}
          value={field.value || null}
          onChange={(_event, chosen) => field.onChange(chosen ?? '')}
          onBlur={field.onBlur}
          renderOption={({ key, ...props }, option) => (
            <li key={key} {...props} data-value={option}>
              {option}
            </li>
          )}
          renderInput={(params) => (
            <TextField
              {...params}
              inputRef={field.ref}
              label={t('block.common.field.map', 'Map')}
              placeholder={t('block.common.field.map.select', 'Select a map')}
              slotProps={{ inputLabel: { shrink: true } }}
              error={Boolean(fieldState.error)}
              helperText={
                fieldState.error && fieldState.isTouched
                  ? fieldState.error.message
                  : t('block.common.field.map.search', '{count} maps: type part of a name to find one.', {
                      count: options.length.toLocaleString('en-GB'),
                    })
              }
            />
          )}
        />
      )}
    />
  );
}

MapSearchField.propTypes = {
  t: PropTypes.func.isRequired,
  control: PropTypes.object.isRequired,
  maps: PropTypes.array.isRequired,
  keptMap: PropTypes.string,
  rules: PropTypes.object,
};
